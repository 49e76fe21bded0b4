/*
 * Looks up string colours in two fixed tables, one for reels and one for computer kites. Numbers
 * count from 1 while the arrays count from 0, so both lookups check the range first and then
 * subtract one.
 */
#include "kite/string_colours.hpp"

#include <array>

namespace manja::kite {
namespace {

// The casts narrow to eight bits, so each channel must be 0 to 255; alpha is fixed at fully
// opaque.
constexpr art::Rgba rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b), 255};
}

// Index reel - 1. Reel 18 has no colour of its own.
constexpr std::array<art::Rgba, 30> kReelColours = {
    rgb(4, 217, 182),   rgb(187, 187, 195),   rgb(176, 41, 0),    rgb(190, 0, 122),
    rgb(62, 168, 188),  rgb(3, 196, 196),     rgb(197, 197, 197), rgb(182, 182, 182),
    rgb(240, 240, 240), rgb(9, 133, 190),     rgb(56, 1, 201),    rgb(203, 67, 100),
    rgb(253, 103, 202), rgb(250, 229, 101),   rgb(198, 157, 2),   rgb(241, 241, 241),
    rgb(190, 0, 131),   kDefaultStringColour, rgb(199, 156, 2),   rgb(206, 0, 127),
    rgb(240, 154, 1),   rgb(241, 241, 241),   rgb(68, 133, 211),  rgb(245, 67, 67),
    rgb(180, 66, 66),   rgb(172, 172, 172),   rgb(189, 181, 182), rgb(248, 248, 248),
    rgb(190, 5, 191),   rgb(36, 207, 2),
};

constexpr std::array<art::Rgba, 11> kComputerColours = {
    rgb(197, 197, 197), rgb(198, 16, 91),  rgb(65, 166, 81),  rgb(184, 102, 44),
    rgb(71, 161, 161),  rgb(192, 19, 201), rgb(48, 124, 184), rgb(164, 18, 224),
    rgb(205, 170, 25),  rgb(89, 56, 182),  rgb(226, 26, 30),
};

}  // namespace

// Reel 1 reads entry 0 and reel 30 reads entry 29, while 0 and 31 fail the check and get the
// default.
art::Rgba reel_string_colour(int reel) {
    if (reel < 1 || reel > static_cast<int>(kReelColours.size())) return kDefaultStringColour;
    return kReelColours[static_cast<std::size_t>(reel - 1)];
}

art::Rgba computer_string_colour(int number) {
    // The bound follows the table's size, so an added colour needs no change here.
    if (number < 1 || number > static_cast<int>(kComputerColours.size())) {
        return kComputerDefaultColour;
    }
    return kComputerColours[static_cast<std::size_t>(number - 1)];
}

}  // namespace manja::kite
