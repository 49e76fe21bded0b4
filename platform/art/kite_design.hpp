#pragma once
// What a kite's paper looks like: a pattern of two colours, an emblem, a border, and the accents.
// Designs are chosen per regional set and index so that no two kites of the game look alike; the
// seed varies colours and proportions but never repeats a pattern-and-emblem pair within a set.

#include <cstdint>

#include "platform/art/colour.hpp"

namespace manja::art {

enum class KitePattern {
    Plain,
    SplitVertical,
    SplitHorizontal,
    Quarters,
    Bands,
    Diagonal,
    Chevron,
    TopCap,
    InnerDiamond,
    Rings,
    Cross,
    Sash,
};
inline constexpr int kKitePatternCount = 12;

enum class KiteEmblem { None, Eyes, Moon, Star, Sun, Heart, Dots, Wheel, MoonStar, Flower };
inline constexpr int kKiteEmblemCount = 10;

enum class KiteBorder { None, Edge, Double };

struct KiteDesign {
    KitePattern pattern = KitePattern::Plain;
    KiteEmblem emblem = KiteEmblem::None;
    KiteBorder border = KiteBorder::None;
    Colour base;                // most of the paper
    Colour second;              // the pattern's other colour
    Colour accent;              // border, corner patch, fine lines
    Colour ink;                 // the emblem
    int stripes = 4;            // bands, chevrons and rings
    float emblem_scale = 1.0f;  // around 1
    float border_width = 0.035f;
    std::uint32_t grain_seed = 0;  // paper fibres
};

// Regional sets are the game's two modes: 1 and 2. Any index >= 0 gives a design; the game uses
// 0..38 in each set.
KiteDesign kite_design(int set, int index, std::uint64_t seed);

}  // namespace manja::art
