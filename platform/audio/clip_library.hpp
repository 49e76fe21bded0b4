#pragma once
// Every sound of the game, synthesized by our own code: no sound files. A clip is made the first
// time it is asked for (or all at once with make_all, e.g. behind a loading screen) and then kept;
// the same seed always gives the same samples. Names are in clip_names.hpp.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace manja::audio {

class ClipLibrary {
  public:
    explicit ClipLibrary(std::uint64_t seed = 1);

    // The clip of that name, null for a name the library does not know.
    ClipPtr get(std::string_view name);
    // Several at once, in order; unknown names give null entries.
    std::vector<ClipPtr> get_all(std::span<const std::string_view> names);

    bool knows(std::string_view name) const;
    // Whether the clip is meant to loop (music and ambience); false for unknown names.
    bool loops(std::string_view name) const;
    static std::vector<std::string_view> names();

    void make_all();
    // How many clips have been made so far.
    std::size_t made() const;
    std::uint64_t seed() const { return seed_; }

  private:
    std::uint64_t seed_;
    std::vector<ClipPtr> clips_;  // one per recipe, null until made
};

}  // namespace manja::audio
