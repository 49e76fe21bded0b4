/*
 * Turns a set, an index and a seed into the description of one kite's paper. Pattern and emblem
 * follow from set and index by plain arithmetic, so the seed cannot make two kites collide; the
 * seed shifts the border and the palette and feeds the generator behind the proportions and the
 * grain. The tables above the function are constant and nothing is stored between calls.
 */
#include "platform/art/kite_design.hpp"

#include <array>
#include <utility>

#include "platform/art/random.hpp"

namespace manja::art {

namespace {

// The tables fill this by position, so the order of the fields is the order of the colours in each
// row.
struct Palette {
    Colour base, second, accent, ink;
};

// Must stay free of common factors with the palette step of 7 in kite_design, or some palettes
// would be skipped.
constexpr int kPalettes = 16;

// First mode: bright festival colours, saffron, magenta, turquoise, gold.
constexpr std::array<Palette, kPalettes> kSetOne{{
    {rgb(255, 153, 51), rgb(250, 250, 245), rgb(19, 136, 8), rgb(20, 40, 120)},
    {rgb(214, 36, 133), rgb(255, 214, 0), rgb(90, 30, 140), rgb(250, 250, 245)},
    {rgb(0, 168, 168), rgb(255, 120, 30), rgb(250, 250, 245), rgb(0, 70, 80)},
    {rgb(200, 20, 40), rgb(250, 190, 30), rgb(25, 20, 20), rgb(250, 250, 245)},
    {rgb(30, 80, 200), rgb(255, 105, 170), rgb(250, 250, 245), rgb(255, 220, 40)},
    {rgb(150, 210, 40), rgb(120, 40, 160), rgb(250, 250, 245), rgb(30, 30, 35)},
    {rgb(250, 110, 20), rgb(20, 50, 140), rgb(255, 220, 40), rgb(250, 250, 245)},
    {rgb(240, 90, 120), rgb(250, 240, 210), rgb(120, 20, 40), rgb(0, 130, 130)},
    {rgb(250, 220, 40), rgb(220, 30, 30), rgb(30, 30, 35), rgb(250, 250, 245)},
    {rgb(130, 60, 200), rgb(120, 230, 190), rgb(250, 250, 245), rgb(20, 30, 90)},
    {rgb(245, 245, 240), rgb(210, 30, 40), rgb(30, 60, 160), rgb(30, 30, 35)},
    {rgb(90, 180, 240), rgb(255, 153, 51), rgb(250, 250, 245), rgb(20, 30, 90)},
    {rgb(30, 30, 35), rgb(240, 190, 40), rgb(210, 30, 40), rgb(250, 250, 245)},
    {rgb(0, 110, 130), rgb(60, 170, 60), rgb(240, 190, 40), rgb(250, 250, 245)},
    {rgb(255, 127, 80), rgb(70, 170, 220), rgb(250, 250, 245), rgb(20, 30, 90)},
    {rgb(250, 150, 190), rgb(40, 150, 80), rgb(250, 250, 245), rgb(200, 20, 40)},
}};

// Second mode: deep greens, whites, navy, crimson and gold.
constexpr std::array<Palette, kPalettes> kSetTwo{{
    {rgb(1, 102, 51), rgb(250, 250, 245), rgb(230, 180, 30), rgb(250, 250, 245)},
    {rgb(250, 250, 245), rgb(1, 102, 51), rgb(30, 30, 35), rgb(1, 120, 60)},
    {rgb(20, 40, 90), rgb(250, 250, 245), rgb(40, 160, 80), rgb(230, 180, 30)},
    {rgb(30, 30, 35), rgb(250, 250, 245), rgb(210, 30, 40), rgb(250, 210, 40)},
    {rgb(0, 128, 128), rgb(250, 240, 210), rgb(128, 0, 32), rgb(250, 250, 245)},
    {rgb(190, 20, 40), rgb(250, 250, 245), rgb(30, 30, 35), rgb(230, 180, 30)},
    {rgb(100, 170, 230), rgb(250, 250, 245), rgb(1, 102, 51), rgb(20, 40, 90)},
    {rgb(230, 180, 30), rgb(1, 102, 51), rgb(250, 250, 245), rgb(30, 30, 35)},
    {rgb(100, 40, 130), rgb(240, 230, 250), rgb(230, 180, 30), rgb(250, 250, 245)},
    {rgb(240, 120, 30), rgb(30, 30, 35), rgb(250, 250, 245), rgb(40, 160, 80)},
    {rgb(128, 0, 32), rgb(230, 180, 30), rgb(250, 250, 245), rgb(250, 240, 210)},
    {rgb(120, 190, 60), rgb(1, 80, 40), rgb(250, 250, 245), rgb(250, 220, 40)},
    {rgb(250, 250, 245), rgb(20, 40, 90), rgb(210, 30, 40), rgb(20, 40, 90)},
    {rgb(70, 90, 120), rgb(250, 210, 40), rgb(250, 250, 245), rgb(210, 30, 40)},
    {rgb(40, 200, 200), rgb(100, 40, 130), rgb(250, 250, 245), rgb(30, 30, 35)},
    {rgb(210, 30, 40), rgb(1, 120, 60), rgb(250, 250, 245), rgb(230, 180, 30)},
}};

// The second set leans on crescents and stars, the first on eyes, suns and wheels; both use all.
constexpr std::array<KiteEmblem, kKiteEmblemCount> kEmblemsOne{
    KiteEmblem::None,  KiteEmblem::Eyes,    KiteEmblem::Sun,  KiteEmblem::Wheel,
    KiteEmblem::Heart, KiteEmblem::Star,    KiteEmblem::Dots, KiteEmblem::Flower,
    KiteEmblem::Moon,  KiteEmblem::MoonStar};
// Holds the same ten emblems as the first table in another order. An emblem listed twice would let
// a pattern and emblem pair return early.
constexpr std::array<KiteEmblem, kKiteEmblemCount> kEmblemsTwo{
    KiteEmblem::MoonStar, KiteEmblem::None, KiteEmblem::Star,   KiteEmblem::Moon,
    KiteEmblem::Dots,     KiteEmblem::Eyes, KiteEmblem::Flower, KiteEmblem::Heart,
    KiteEmblem::Sun,      KiteEmblem::Wheel};

}  // namespace

// The index must not be negative: its remainders would be negative too and turn into huge
// subscripts. A set other than 2 takes the first tables, yet its number still enters the random
// seed and the border.
KiteDesign kite_design(int set, int index, std::uint64_t seed) {
    const bool second_set = set == 2;
    const auto& palettes = second_set ? kSetTwo : kSetOne;
    const auto& emblems = second_set ? kEmblemsTwo : kEmblemsOne;
    // Set and index are mixed into the seed so that neighbouring kites draw from differently
    // seeded generators.
    ArtRng rng(mix_seed(
        {seed, 0x6b697465u, static_cast<std::uint64_t>(set), static_cast<std::uint64_t>(index)}));
    // Every group of twelve kites walks all patterns once; within a pattern the emblem steps by
    // three, so the first forty kites of a set never share a pattern and emblem.
    const int shift = second_set ? 5 : 0;
    // The group adds one extra emblem step per twelve kites. In set 1, index 1 gives pattern 1
    // with emblem 1, and index 13 gives pattern 1 with emblem (13 + 1) % 10 = 4. Without it the
    // step would be two and the pairs would repeat after five rounds instead of ten.
    const int group = index / kKitePatternCount;
    const int pattern = (index + shift) % kKitePatternCount;
    const int emblem = (index + group) % kKiteEmblemCount;

    KiteDesign d;
    d.pattern = static_cast<KitePattern>(pattern);
    d.emblem = emblems[static_cast<std::size_t>(emblem)];
    // Integer division keeps one border for three kites in a row, then moves to the next. The
    // remainder stays within 0 to 2, the values the enum has.
    d.border = static_cast<KiteBorder>((index / 3 + set + static_cast<int>(seed % 3)) % 3);

    // Uses the seed without its lowest eight bits, so seeds below 256 share offset 0.
    const int offset = static_cast<int>((seed >> 8) % kPalettes);
    // Steps of 7 modulo 16 visit each palette once in sixteen kites: with offset 0 the rows run 0,
    // 7, 14, 5, 12 and so on, which keeps neighbours in the table apart.
    const Palette& p = palettes[static_cast<std::size_t>((index * 7 + offset) % kPalettes)];
    d.base = p.base;
    d.second = p.second;
    d.accent = p.accent;
    d.ink = p.ink;
    // Second time round the palettes, swap the two main colours so the pair reads differently.
    if ((index / kPalettes) % 2 == 1) std::swap(d.base, d.second);

    // The draws below share one generator, so reordering them or adding one in between changes the
    // later values, and with them the look of existing kites.
    d.stripes = rng.range(3, 6);
    d.emblem_scale = rng.uniform(0.85f, 1.15f);
    d.border_width = rng.uniform(0.028f, 0.045f);
    d.grain_seed = static_cast<std::uint32_t>(rng.next());
    return d;
}

}  // namespace manja::art
