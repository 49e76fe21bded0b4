#pragma once
// The game's music and sound effects, on the surviving object named "SOUND": one audio source
// per sound, music volumes from the store with a fixed factor per source, effects only while
// sound effects are on, and the online/offline status the kite controller reads.

#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"

namespace manja::audio {
class AudioSource;
}

namespace manja::state {

class Sound_Manager : public Component {
  public:
    enum class Status { online = 0, Offline = 1 };

    // The first manager since the app started; later copies destroy themselves.
    static inline Sound_Manager* instance = nullptr;

    // Music and ambience.
    audio::AudioSource* BG_Sound = nullptr;
    audio::AudioSource* Playarea_BG = nullptr;
    std::vector<audio::ClipPtr> Playarea_Clip;
    audio::AudioSource* Chield_BG_Sound = nullptr;
    audio::AudioSource* WindSound = nullptr;
    audio::AudioSource* BirdSound = nullptr;
    audio::AudioSource* LVL_ObjectiveDialog_Music = nullptr;
    // Effects.
    audio::AudioSource* BT_Sound = nullptr;
    audio::AudioSource* BT_Sound_2 = nullptr;
    audio::AudioSource* BT_Buy_Sound = nullptr;
    audio::AudioSource* Coin_Collect = nullptr;
    audio::AudioSource* LVL_Complete = nullptr;
    audio::AudioSource* GAME_OVER = nullptr;
    audio::AudioSource* Kaipo_Che = nullptr;
    std::vector<audio::ClipPtr> Kaipo_Che_Clip;
    audio::AudioSource* Bhaibhai = nullptr;

    // Written by the home screen's mode buttons and the room manager; starts as online.
    Status currentStatus = Status::online;

    // How many times each fight sound actually started (read by tests and the driver).
    int kaipo_che_plays = 0;
    int bhaibhai_plays = 0;

    void BG_Play();
    void BG_Stop();
    void PlayareaBG_Sound();
    void Objective_Dialog_Music_Play();
    void BT_CLICK_Sound();
    void Alert_Open_Sound();
    void BT_BUY_CLICK_Sound();
    void LVL_Complete_Sound();
    void GameOver_Sound();
    void KaipoChe_Sound();
    void Bhaibhai_Sound();
    void CoinCollect_Sound();

    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    bool effects_on() const;
    bool music_on() const;
    float music_volume() const;
    // Plays a source from the start when effects are on; false when nothing played.
    bool effect(audio::AudioSource* source);
};

// The manager on the object named "SOUND", looked up at each use; null when absent.
Sound_Manager* sound_object(const World& world);

}  // namespace manja::state
