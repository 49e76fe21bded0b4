#pragma once
// Small interface pictures: lock, coin, the sound / music / vibration switches in both states,
// the slider on/off buttons and the life marks of the levels mode.

#include "platform/art/image.hpp"

namespace manja::art {

enum class Icon {
    Lock,
    Coin,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    VibrateOn,
    VibrateOff,
    ButtonOn,
    ButtonOff,
    LifeOn,
    LifeOff,
};
inline constexpr int kIconCount = 12;

Image icon_picture(Icon icon, int size = 128);

}  // namespace manja::art
