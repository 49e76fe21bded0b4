/*
 * Hands out clips by name, building each from its synth recipe on first request and keeping it
 * afterwards. The recipe list and clips_ run in parallel: a name is turned into an index, and that
 * index picks both the recipe and the cached clip.
 */
#include "platform/audio/clip_library.hpp"

#include <string>

#include "platform/audio/synth/recipes.hpp"
#include "platform/audio/synth/synth_random.hpp"

namespace manja::audio {

namespace {

int index_of(std::string_view name) {
    const auto all = synth::recipes();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == name) return static_cast<int>(i);
    }
    // Callers treat -1 as an unknown name and must test it before casting to an unsigned index.
    return -1;
}

}  // namespace

ClipLibrary::ClipLibrary(std::uint64_t seed) : seed_(seed), clips_(synth::recipes().size()) {}

ClipPtr ClipLibrary::get(std::string_view name) {
    const int i = index_of(name);
    if (i < 0) return nullptr;
    // A reference into the cache, so the assignment below stores the new clip for later calls.
    ClipPtr& slot = clips_[static_cast<std::size_t>(i)];
    if (!slot) {
        const synth::Recipe& r = synth::recipes()[static_cast<std::size_t>(i)];
        // Each clip has its own seed, so clips come out the same whatever order they are made in.
        slot = r.make(std::string(r.name), seed_ ^ synth::hash_name(r.name));
    }
    return slot;
}

std::vector<ClipPtr> ClipLibrary::get_all(std::span<const std::string_view> names) {
    std::vector<ClipPtr> out;
    out.reserve(names.size());
    for (std::string_view n : names) out.push_back(get(n));
    return out;
}

bool ClipLibrary::knows(std::string_view name) const {
    return index_of(name) >= 0;
}

bool ClipLibrary::loops(std::string_view name) const {
    const int i = index_of(name);
    // The range check comes first, so an unknown name never indexes the recipes. No clip is made
    // to answer this.
    return i >= 0 && synth::recipes()[static_cast<std::size_t>(i)].loops;
}

std::vector<std::string_view> ClipLibrary::names() {
    std::vector<std::string_view> out;
    for (const synth::Recipe& r : synth::recipes()) out.push_back(r.name);
    return out;
}

void ClipLibrary::make_all() {
    // The returned pointers are dropped, as get has already stored each clip; those made earlier
    // are not made again.
    for (const synth::Recipe& r : synth::recipes()) get(r.name);
}

std::size_t ClipLibrary::made() const {
    std::size_t n = 0;
    for (const ClipPtr& c : clips_) n += c ? 1 : 0;
    return n;
}

}  // namespace manja::audio
