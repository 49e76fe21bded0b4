// The catalogue's pictures: how many there are, that each set's designs look different, that a
// seed reproduces them exactly, and the shapes the game relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/art/art_library.hpp"
#include "platform/art/kite_mesh.hpp"
#include "platform/art/surface_picture.hpp"
#include "tests/platform/art/picture_metrics.hpp"

namespace manja::art {
namespace {

using test::block_average;
using test::colour_distance;
using test::mean_difference;

class PictureTest : public ::testing::Test {
  protected:
    static ArtLibrary& library() {
        static ArtLibrary lib;  // shared: generating everything once keeps the suite quick
        return lib;
    }
};

TEST_F(PictureTest, EverySetHasItsCountsAndNothingBeyond) {
    ArtLibrary& lib = library();
    struct Case {
        std::string what;
        int count;
        std::function<ArtLibrary::Picture(int)> get;
    };
    const std::vector<Case> cases{
        {"kites of mode 1", kKitesPerSet, [&](int i) { return lib.kite_picture(1, i); }},
        {"kites of mode 2", kKitesPerSet, [&](int i) { return lib.kite_picture(2, i); }},
        {"reels of mode 1", kReelsPerSet, [&](int i) { return lib.reel_picture(1, i); }},
        {"reels of mode 2", kReelsPerSet, [&](int i) { return lib.reel_picture(2, i); }},
        {"reel textures", kReelsPerSet, [&](int i) { return lib.reel_texture(2, i); }},
        {"avatars of mode 1", kAvatarsPerSet, [&](int i) { return lib.avatar(1, i); }},
        {"avatars of mode 2", kAvatarsPerSet, [&](int i) { return lib.avatar(2, i); }},
        {"guest avatars", kGuestAvatars, [&](int i) { return lib.guest_avatar(i); }},
        {"tails", kTailDesigns, [&](int i) { return lib.tail_picture(i); }},
        {"emoji", kEmojiCount, [&](int i) { return lib.emoji(i); }},
        {"skies", kSkyCount, [&](int i) { return lib.sky(i); }},
        {"sky panoramas", kSkyCount, [&](int i) { return lib.sky_panorama(i); }},
        {"facades", kFacadeStyles, [&](int i) { return lib.facade(i); }},
        {"flags", 2, [&](int i) { return lib.flag(i + 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.count; ++i) {
            const auto pic = c.get(i);
            ASSERT_TRUE(pic) << "index " << i;
            EXPECT_FALSE(pic->empty());
            EXPECT_EQ(pic->pixels.size(), static_cast<std::size_t>(pic->width) * pic->height * 4);
        }
        EXPECT_FALSE(c.get(c.count)) << "one past the end";
        EXPECT_FALSE(c.get(-1));
    }
    EXPECT_GE(kKitesPerSet, 39);
    EXPECT_GE(kReelsPerSet, kShopItemsPerSet);
    EXPECT_GE(kAvatarsPerSet, 8);
    // Only the two regional modes exist.
    for (int mode : {0, 3}) {
        EXPECT_FALSE(lib.kite_picture(mode, 0));
        EXPECT_FALSE(lib.reel_picture(mode, 0));
        EXPECT_FALSE(lib.avatar(mode, 0));
        EXPECT_FALSE(lib.flag(mode));
    }
    EXPECT_EQ(lib.kite_picture(1, 0)->width, kKitePictureSize);
}

// Each kite must read as its own design: no two of the 78 are near copies, within or across
// the regional sets (computer kites wear the other set's kites next to the player's).
TEST_F(PictureTest, AllKiteDesignsAreDistinct) {
    ArtLibrary& lib = library();
    std::vector<ArtLibrary::Picture> kites;
    for (int mode = 1; mode <= 2; ++mode)
        for (int i = 0; i < kKitesPerSet; ++i) kites.push_back(lib.kite_picture(mode, i));
    double closest = 255;
    std::string pair;
    for (std::size_t a = 0; a < kites.size(); ++a)
        for (std::size_t b = a + 1; b < kites.size(); ++b) {
            const double d = mean_difference(*kites[a], *kites[b]);
            if (d < closest) closest = d, pair = std::to_string(a) + " and " + std::to_string(b);
        }
    EXPECT_GT(closest, 12.0) << "closest pair: " << pair;
}

// Reels, faces and emoji share their outline by nature (a spool, a round face), so the test
// asks how much of the picture differs rather than by how much on average.
TEST_F(PictureTest, ReelsAvatarsAndEmojiOfASetAreDistinct) {
    ArtLibrary& lib = library();
    auto least_apart = [](const std::vector<ArtLibrary::Picture>& pics) {
        double least = 1;
        for (std::size_t a = 0; a < pics.size(); ++a)
            for (std::size_t b = a + 1; b < pics.size(); ++b)
                least = std::min(least, test::share_differing(*pics[a], *pics[b]));
        return least;
    };
    for (int mode = 1; mode <= 2; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        std::vector<ArtLibrary::Picture> reels, avatars;
        for (int i = 0; i < kReelsPerSet; ++i) reels.push_back(lib.reel_picture(mode, i));
        for (int i = 0; i < kAvatarsPerSet; ++i) avatars.push_back(lib.avatar(mode, i));
        EXPECT_GT(least_apart(reels), 0.05);
        EXPECT_GT(least_apart(avatars), 0.1);
    }
    std::vector<ArtLibrary::Picture> emoji;
    for (int i = 0; i < kEmojiCount; ++i) emoji.push_back(lib.emoji(i));
    EXPECT_GT(least_apart(emoji), 0.02);
    EXPECT_GT(mean_difference(*lib.flag(1), *lib.flag(2)), 40.0);
}

TEST(PictureSeedTest, SameSeedSamePixelsOtherSeedOtherPixels) {
    auto seeded = [](std::uint64_t seed) {
        ArtOptions o;
        o.seed = seed;
        return o;
    };
    ArtLibrary a(seeded(11)), b(seeded(11)), c(seeded(12));
    const std::vector<std::function<ArtLibrary::Picture(ArtLibrary&)>> samples{
        [](ArtLibrary& l) { return l.kite_picture(1, 5); },
        [](ArtLibrary& l) { return l.kite_picture(2, 30); },
        [](ArtLibrary& l) { return l.reel_picture(2, 7); },
        [](ArtLibrary& l) { return l.avatar(1, 2); },
        [](ArtLibrary& l) { return l.tail_picture(3); },
        [](ArtLibrary& l) { return l.sky(0); },
        [](ArtLibrary& l) { return l.rooftop_texture(); },
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE("sample " + std::to_string(i));
        EXPECT_EQ(samples[i](a)->pixels, samples[i](b)->pixels);
        EXPECT_NE(samples[i](a)->pixels, samples[i](c)->pixels);
    }
}

// The kite mesh maps the picture corner to corner, so the paper must be a diamond: clear in the
// picture's corners, solid in the middle and just inside each tip.
TEST_F(PictureTest, KitesAreDiamondsOfPaper) {
    ArtLibrary& lib = library();
    for (int mode = 1; mode <= 2; ++mode)
        for (int i = 0; i < kKitesPerSet; ++i) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " kite " + std::to_string(i));
            const Image& k = *lib.kite_picture(mode, i);
            const int n = k.width - 1, h = k.width / 2;
            for (auto [x, y] : {std::pair{0, 0}, {n, 0}, {0, n}, {n, n}, {h / 2 - 4, h / 2 - 4}})
                EXPECT_EQ(k.at(x, y).a, 0) << x << "," << y;
            for (auto [x, y] :
                 {std::pair{h, h}, {h, 8}, {h, n - 8}, {8, h}, {n - 8, h}, {h / 2 + 4, h / 2 + 4}})
                EXPECT_EQ(k.at(x, y).a, 255) << x << "," << y;
        }
}

TEST_F(PictureTest, BadgesAreRoundAndIconsStandOnClear) {
    ArtLibrary& lib = library();
    std::vector<ArtLibrary::Picture> round;
    for (int mode = 1; mode <= 2; ++mode)
        for (int i = 0; i < kAvatarsPerSet; ++i) round.push_back(lib.avatar(mode, i));
    for (int i = 0; i < kGuestAvatars; ++i) round.push_back(lib.guest_avatar(i));
    for (int i = 0; i < kEmojiCount; ++i) round.push_back(lib.emoji(i));
    for (Medal m : {Medal::Gold, Medal::Silver, Medal::Bronze}) round.push_back(lib.medal(m));
    for (int i = 0; i < kIconCount; ++i) round.push_back(lib.icon(static_cast<Icon>(i)));
    for (std::size_t i = 0; i < round.size(); ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        const Image& p = *round[i];
        const int n = p.width - 1;
        for (auto [x, y] : {std::pair{0, n}, {n, n}, {n, 0}}) EXPECT_EQ(p.at(x, y).a, 0);
        // Solid in the middle (the spent-life mark is drawn faded on purpose).
        EXPECT_GT(block_average(p, p.width / 2, p.height / 2, 4).a, 150);
    }
}

TEST_F(PictureTest, FlagsShowTheirRegionsColours) {
    ArtLibrary& lib = library();
    const Image& one = *lib.flag(1);
    const Image& two = *lib.flag(2);
    EXPECT_EQ(one.width * 2, one.height * 3);
    for (const Image* f : {&one, &two})
        for (std::size_t i = 3; i < f->pixels.size(); i += 4) ASSERT_EQ(f->pixels[i], 255);
    // Tricolour: saffron above, green below, the wheel's navy at the centre.
    EXPECT_LT(colour_distance(block_average(one, 20, 10, 3), {255, 153, 51, 255}), 60);
    EXPECT_LT(colour_distance(block_average(one, 20, one.height - 10, 3), {19, 136, 8, 255}), 60);
    const Rgba hub = one.at(one.width / 2, one.height / 2);
    EXPECT_GT(hub.b, hub.r + 60);
    // Green field with the white band at the hoist.
    EXPECT_LT(colour_distance(block_average(two, 8, two.height / 2, 3), {250, 250, 250, 255}), 40);
    EXPECT_LT(
        colour_distance(block_average(two, two.width - 12, two.height - 12, 3), {1, 102, 51, 255}),
        50);
}

TEST(ReelColourTest, ReelsShowTheStringColourTheyAreGiven) {
    // Reel 1 of the game's string table, and a second reel in plain blue.
    ArtOptions options;
    options.reel_string_colours = {{4, 217, 182, 255}, {0, 0, 255, 255}};
    ArtLibrary lib(options);
    const Image& first = *lib.reel_picture(1, 0);
    const Image& second = *lib.reel_picture(2, 1);
    const Rgba barrel = block_average(first, first.width / 2, first.height / 2, 3);
    EXPECT_LT(colour_distance(barrel, {4, 217, 182, 255}), 90);
    const Rgba blue = block_average(second, second.width / 2, second.height / 2, 3);
    EXPECT_GT(blue.b, blue.r + 100);
    EXPECT_GT(blue.b, blue.g + 100);
    // The reel model's texture carries the same string in its top half.
    const Image& tex = *lib.reel_texture(2, 1);
    const Rgba wound = block_average(tex, tex.width / 2, tex.height / 4, 3);
    EXPECT_GT(wound.b, wound.r + 100);
}

// Skies wrap round the dome and textures tile: the last column must continue into the first.
TEST_F(PictureTest, SkiesWrapAndSurfacesTile) {
    ArtLibrary& lib = library();
    auto seam = [](const Image& p, bool across_rows) {
        double sum = 0;
        const int n = across_rows ? p.width : p.height;
        for (int i = 0; i < n; ++i) {
            const Rgba a = across_rows ? p.at(i, 0) : p.at(0, i);
            const Rgba b = across_rows ? p.at(i, p.height - 1) : p.at(p.width - 1, i);
            sum += colour_distance(a, b);
        }
        return sum / n;
    };
    for (int i = 0; i < kSkyCount; ++i) {
        SCOPED_TRACE("sky " + std::to_string(i));
        const Image& s = *lib.sky(i);
        EXPECT_LT(seam(s, false), 12.0);
        // Zenith (top row) and horizon (bottom row) differ: it is a gradient, not a flat fill.
        EXPECT_GT(colour_distance(block_average(s, 4, 2, 2), block_average(s, 4, s.height - 3, 2)),
                  60);
        // The panorama's upper half is the same sky squeezed, its horizon at the middle row.
        const Image& pano = *lib.sky_panorama(i);
        EXPECT_LT(seam(pano, false), 12.0);
        EXPECT_LT(colour_distance(block_average(pano, 40, pano.height / 2 - 2, 1),
                                  block_average(s, 40, s.height - 3, 1)),
                  40);
    }
    // Ground and roofs repeat both ways; facades repeat along the wall (floors are stacked with
    // their floor line, so a facade's top and bottom rows differ by design).
    for (const auto& tile : {lib.ground_texture(), lib.rooftop_texture()}) {
        EXPECT_LT(seam(*tile, false), 30.0);
        EXPECT_LT(seam(*tile, true), 30.0);
    }
    for (int i = 0; i < kFacadeStyles; ++i) EXPECT_LT(seam(*lib.facade(i), false), 30.0) << i;
}

TEST_F(PictureTest, OnAndOffLooksDiffer) {
    ArtLibrary& lib = library();
    const std::vector<std::pair<Icon, Icon>> pairs{{Icon::SoundOn, Icon::SoundOff},
                                                   {Icon::MusicOn, Icon::MusicOff},
                                                   {Icon::VibrateOn, Icon::VibrateOff},
                                                   {Icon::ButtonOn, Icon::ButtonOff},
                                                   {Icon::LifeOn, Icon::LifeOff}};
    for (auto [on, off] : pairs)
        EXPECT_GT(mean_difference(*lib.icon(on), *lib.icon(off)), 10.0) << static_cast<int>(on);
    EXPECT_GT(mean_difference(*lib.tab(TabLook::Normal), *lib.tab(TabLook::Selected)), 20.0);
    EXPECT_GT(mean_difference(*lib.panel(PanelLook::Normal), *lib.panel(PanelLook::Purchased)),
              10.0);
    EXPECT_GT(mean_difference(*lib.medal(Medal::Gold), *lib.medal(Medal::Silver)), 10.0);
    EXPECT_GT(
        mean_difference(*lib.result_icon(ResultMark::Win), *lib.result_icon(ResultMark::Loss)),
        20.0);
}

}  // namespace
}  // namespace manja::art
