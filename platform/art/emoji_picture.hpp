#pragma once
// Emoji for the in-match chat bubble: round faces and hands, 128 x 128, transparent around.

#include "platform/art/image.hpp"

namespace manja::art {

enum class Emoji {
    Happy,
    Laughing,
    Angry,
    Crying,
    ThumbsUp,
    Surprised,
    Love,
    Cool,
    Wink,
    Sad,
    ThumbsDown,
    Sleepy,
};
inline constexpr int kEmojiCount = 12;

Image emoji_picture(Emoji emoji, int size = 128);

}  // namespace manja::art
