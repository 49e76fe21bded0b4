#pragma once
// Player avatars: friendly flat faces on a round badge, varied in skin, hair, clothes and
// accessories. Each regional set has its own people; guests are simpler, on a neutral badge.

#include <cstdint>

#include "platform/art/colour.hpp"
#include "platform/art/image.hpp"

namespace manja::art {

enum class Hair { Short, Spiky, Long, Bun, Curly, Cap, Turban, Headscarf, Bald };
enum class FacialHair { None, Moustache, Beard };

struct AvatarLook {
    Colour background;
    Colour skin;
    Colour hair_colour;
    Colour clothes;
    Colour trim;  // collar, cap band, scarf edge
    Hair hair = Hair::Short;
    FacialHair facial = FacialHair::None;
    bool glasses = false;
    bool big_smile = false;
};

// Set 1 or 2, index 0.. (the game uses 0..7); different indexes give different people.
AvatarLook avatar_look(int set, int index, std::uint64_t seed);
AvatarLook guest_look(int index, std::uint64_t seed);

Image avatar_picture(const AvatarLook& look, int size = 128);

}  // namespace manja::art
