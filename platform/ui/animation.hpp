#pragma once
// Plays named clips on its object ("Go", "Come", "InvitationDialogShow", a character's
// "dancing"...). Playing a clip starts it from its beginning and replaces the one playing; a
// clip that plays once holds its last values when it ends, a looping one runs until stopped or
// replaced.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/animation_clip.hpp"

namespace manja::ui {

class Animation : public Component {
  public:
    float speed = 1;
    bool unscaled_time = false;
    // A clip played when the component starts; none when empty.
    std::string play_on_start;

    void add_clip(std::string name, AnimClip clip);
    bool has_clip(std::string_view name) const;
    const AnimClip* clip(std::string_view name) const;

    // Starts a clip from its beginning; false (and a warning) when there is none of that name.
    bool play(std::string_view name);
    // Stops where it is.
    void stop();

    bool is_playing() const { return playing_; }
    bool is_playing(std::string_view name) const { return playing_ && current_ == name; }
    // The clip last played, even once it ended.
    const std::string& current() const { return current_; }
    float time() const { return time_; }

    // Jumps the current clip to `t` seconds and applies it.
    void seek(float t);

    void start() override;
    void update() override;

  private:
    void apply();
    GameObject* target(const AnimTrack& track) const;

    std::map<std::string, AnimClip, std::less<>> clips_;
    const AnimClip* playing_clip_ = nullptr;
    std::string current_;
    std::vector<Vec4> bases_;  // per track, for relative tracks
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace manja::ui
