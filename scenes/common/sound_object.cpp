/*
 * Builds the "SOUND" root with the sound manager and the free-coin counter, plus one child audio
 * source per sound, and stores each source in its manager field. The looping sources start at
 * volume 0, while the one-shot effects get fixed volumes from 0.5 to 0.9. Clips come from the clip
 * library service; without it the sources still exist, but with no clip.
 */
#include "scenes/common/sound_object.hpp"

#include <string_view>

#include "frontend/counter.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/audio/clip_names.hpp"
#include "platform/core/world.hpp"
#include "state/sound_manager.hpp"

namespace manja::scenes {
namespace {

// One child object per source, named after the sound.
audio::AudioSource* source(World& w, GameObject& parent, std::string_view name,
                           audio::ClipLibrary* clips, std::string_view clip, float volume,
                           bool loop, bool play_at_start = false) {
    GameObject& o = w.create(std::string(name), &parent.transform());
    auto& s = o.add_component<audio::AudioSource>();
    // An empty clip name is allowed and leaves the source silent until someone gives it a clip.
    if (clips && !clip.empty()) s.set_clip(clips->get(clip));
    s.set_volume(volume);
    s.set_loop(loop);
    s.play_on_enable = play_at_start;
    // The child object owns the component; the manager gets a bare pointer that is valid only
    // while that child lives.
    return &s;
}

}  // namespace

GameObject& build_sound_object(World& w) {
    namespace c = audio::clips;
    auto* clips = w.services().find<audio::ClipLibrary>();
    GameObject& root = w.create("SOUND");
    auto& m = root.add_component<state::Sound_Manager>();
    // The free-coin timers count on this long-lived object too.
    root.add_component<frontend::Counter>();
    // Menu music plays from the start; the manager only raises or lowers its volume.
    m.BG_Sound = source(w, root, "BG_Sound", clips, c::kMenuMusic, 0, true, true);
    // No fixed clip: the candidates for this source are collected in Playarea_Clip below.
    m.Playarea_BG = source(w, root, "Playarea_BG", clips, {}, 0, true);
    m.Chield_BG_Sound = source(w, root, "Chield_BG_Sound", clips, c::kAmbience, 0, true);
    m.WindSound = source(w, root, "WindSound", clips, c::kWind, 0, true);
    m.BirdSound = source(w, root, "BirdSound", clips, c::kBirds, 0, true);
    m.LVL_ObjectiveDialog_Music =
        source(w, root, "LVL_ObjectiveDialog_Music", clips, c::kObjectiveMusic, 0, true);
    m.BT_Sound = source(w, root, "BT_Sound", clips, c::kButtonClick, 0.5f, false);
    m.BT_Sound_2 = source(w, root, "BT_Sound_2", clips, c::kAlert, 0.5f, false);
    m.BT_Buy_Sound = source(w, root, "BT_Buy_Sound", clips, c::kPurchase, 0.5f, false);
    m.Coin_Collect = source(w, root, "Coin_Collect", clips, c::kCoinCollect, 0.5f, false);
    m.LVL_Complete = source(w, root, "LVL_Complete", clips, c::kLevelComplete, 0.8f, false);
    m.GAME_OVER = source(w, root, "GAME_OVER", clips, c::kGameOver, 0.8f, false);
    // Also without a clip of its own; its candidates go into Kaipo_Che_Clip.
    m.Kaipo_Che = source(w, root, "Kaipo_Che", clips, {}, 0.9f, false);
    m.Bhaibhai = source(w, root, "Bhaibhai", clips, c::kKiteLost, 0.9f, false);
    // Without the library both lists stay empty, so code that picks from them must allow for a
    // size of 0.
    if (clips) {
        for (std::string_view name : c::kPlayMusic) m.Playarea_Clip.push_back(clips->get(name));
        for (std::string_view name : c::kCheers) m.Kaipo_Che_Clip.push_back(clips->get(name));
    }
    return root;
}

}  // namespace manja::scenes
