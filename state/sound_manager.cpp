/*
 * Mixes music by volume rather than by stopping sources: BG_Play, PlayareaBG_Sound and
 * Objective_Dialog_Music_Play raise the sources they want and set others to 0. Sound effects pass
 * one gate, effects_on(), before they play. Settings are read from the store at each call, so a
 * change counts from the next call on. A source that is null is skipped.
 */
#include "state/sound_manager.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::state {
namespace {

void set_volume(audio::AudioSource* s, float v) {
    if (s) s->set_volume(v);
}

void start_at(audio::AudioSource* s, float v) {
    if (!s) return;
    s->set_volume(v);
    s->play();
}

}  // namespace

Sound_Manager* sound_object(const World& world) {
    GameObject* o = world.find("SOUND");
    return o ? o->get_component<Sound_Manager>() : nullptr;
}

void Sound_Manager::awake() {
    world().claim_single_instance(instance, *this);
}

void Sound_Manager::on_destroy() {
    // Only the registered manager clears the pointer; a copy that destroys itself must leave the
    // survivor's in place.
    if (instance == this) instance = nullptr;
}

void Sound_Manager::start() {
    BG_Play();
    // Music, ambience, clicks and coins keep their own volumes whatever the overall volume.
    for (audio::AudioSource* s :
         {BG_Sound, Playarea_BG, Chield_BG_Sound, LVL_ObjectiveDialog_Music, WindSound, BirdSound,
          BT_Sound, BT_Sound_2, BT_Buy_Sound, Coin_Collect}) {
        // LVL_Complete, GAME_OVER, Kaipo_Che and Bhaibhai are not in the list and are not exempted
        // here.
        if (s) s->set_ignore_listener_volume(true);
    }
}

bool Sound_Manager::effects_on() const {
    // "SOUND" 0 means effects are on; an absent key reads as 0.
    const auto* prefs = world().services().find<prefs::PrefStore>();
    return !prefs || pref::SOUND.get(*prefs) == 0;
}

bool Sound_Manager::music_on() const {
    const auto* prefs = world().services().find<prefs::PrefStore>();
    return !prefs || pref::MUSIC.get(*prefs) == 0;
}

float Sound_Manager::music_volume() const {
    const auto* prefs = world().services().find<prefs::PrefStore>();
    return pref::MUSIC_VOLUME.get(prefs);
}

bool Sound_Manager::effect(audio::AudioSource* source) {
    if (!effects_on()) return false;
    if (source) source->play();
    return true;
}

void Sound_Manager::BG_Play() {
    // Only the volume changes here, nothing is started; at a music volume of 0.5 BG_Sound gets
    // 0.25.
    set_volume(BG_Sound, music_volume() * 0.5f);
    for (audio::AudioSource* s :
         {Playarea_BG, Chield_BG_Sound, LVL_ObjectiveDialog_Music, WindSound, BirdSound}) {
        set_volume(s, 0);
    }
}

void Sound_Manager::BG_Stop() {
    set_volume(BG_Sound, 0);
    set_volume(LVL_ObjectiveDialog_Music, 0);
}

void Sound_Manager::PlayareaBG_Sound() {
    if (music_on()) {
        const float v = music_volume();
        if (Playarea_BG && !Playarea_Clip.empty()) {
            const int n = static_cast<int>(Playarea_Clip.size());
            // The clip is set before start_at plays the source. The check above keeps an empty
            // list from being indexed.
            Playarea_BG->set_clip(Playarea_Clip[world().random().range(0, n)]);
            start_at(Playarea_BG, v * 0.2f);
        }
        start_at(Chield_BG_Sound, v * 0.2f);
        start_at(WindSound, v * 0.1f);
        start_at(BirdSound, v * 0.1f);
    }
    // Runs with music off too, so BG_Sound and LVL_ObjectiveDialog_Music go silent whatever the
    // setting.
    BG_Stop();
}

void Sound_Manager::Objective_Dialog_Music_Play() {
    start_at(LVL_ObjectiveDialog_Music, music_volume() * 0.5f);
    // BG_Sound is not in this list, so its volume stays as it was before the call.
    for (audio::AudioSource* s : {Playarea_BG, Chield_BG_Sound, WindSound, BirdSound})
        set_volume(s, 0);
}

void Sound_Manager::BT_CLICK_Sound() {
    effect(BT_Sound);
}
void Sound_Manager::Alert_Open_Sound() {
    effect(BT_Sound_2);
}
void Sound_Manager::BT_BUY_CLICK_Sound() {
    effect(BT_Buy_Sound);
}
void Sound_Manager::LVL_Complete_Sound() {
    effect(LVL_Complete);
}
void Sound_Manager::GameOver_Sound() {
    effect(GAME_OVER);
}
void Sound_Manager::CoinCollect_Sound() {
    effect(Coin_Collect);
}
void Sound_Manager::Bhaibhai_Sound() {
    if (effect(Bhaibhai)) ++bhaibhai_plays;
}

void Sound_Manager::KaipoChe_Sound() {
    if (!effects_on()) return;
    ++kaipo_che_plays;
    if (!Kaipo_Che || Kaipo_Che_Clip.empty()) return;
    const int n = static_cast<int>(Kaipo_Che_Clip.size());
    Kaipo_Che->set_clip(Kaipo_Che_Clip[world().random().range(0, n)]);
    Kaipo_Che->play();
}

}  // namespace manja::state
