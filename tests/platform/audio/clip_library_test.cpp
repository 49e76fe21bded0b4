// The game's synthesized sounds: each one there, audible, of a sensible length, the same for the
// same seed, and the loops joining without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/audio/clip_library.hpp"
#include "platform/audio/clip_names.hpp"

namespace manja::audio {
namespace {

// One row of expectations per clip. The length bounds are inclusive and in seconds, `loops` is
// compared with what the library reports, and `music` only decides how JoinsWithoutAClick treats a
// looping clip.
struct Expected {
    std::string_view name;
    double min_seconds, max_seconds;
    bool loops;
    bool music;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as Expected;
// failures then show the clip's name instead of raw bytes.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

// What the game needs, independent of how the library makes it.
constexpr Expected kExpected[] = {
    {clips::kButtonClick, 0.02, 0.2, false, false},
    {clips::kAlert, 0.2, 1.0, false, false},
    {clips::kPurchase, 0.3, 1.2, false, false},
    {clips::kCoinCollect, 0.2, 1.0, false, false},
    {clips::kLevelComplete, 1.0, 4.0, false, false},
    {clips::kGameOver, 1.0, 4.0, false, false},
    {clips::kCheers[0], 1.0, 3.5, false, false},
    {clips::kCheers[1], 1.0, 3.5, false, false},
    {clips::kCheers[2], 1.0, 3.5, false, false},
    {clips::kCheers[3], 1.0, 3.5, false, false},
    {clips::kKiteLost, 0.8, 3.0, false, false},
    {clips::kMenuMusic, 8.0, 30.0, true, true},
    {clips::kPlayMusic[0], 8.0, 30.0, true, true},
    {clips::kPlayMusic[1], 8.0, 30.0, true, true},
    {clips::kPlayMusic[2], 8.0, 30.0, true, true},
    {clips::kObjectiveMusic, 4.0, 20.0, true, true},
    {clips::kAmbience, 4.0, 30.0, true, false},
    {clips::kWind, 4.0, 30.0, true, false},
    {clips::kBirds, 4.0, 30.0, true, false},
};

// One library for the whole suite: making every clip takes a moment.
ClipLibrary& library() {
    // Built on the first call and shared by the tests after that. IsDeterministicPerSeed builds a
    // second library with the same seed, so the two sevens must change together.
    static ClipLibrary lib(7);
    return lib;
}

// Largest jump between neighbouring samples of one channel, optionally across the loop seam.
float largest_step(const AudioClip& c, int ch) {
    float m = 0;
    // Starts at 1 so that each sample has a predecessor; a clip of a single frame gives 0.
    for (std::size_t i = 1; i < c.frames(); ++i) {
        m = std::max(m, std::abs(c.sample(i, ch) - c.sample(i - 1, ch)));
    }
    return m;
}

class EveryClip : public ::testing::TestWithParam<Expected> {};

TEST_P(EveryClip, IsThereAudibleAndOfTheRightLength) {
    const Expected& e = GetParam();
    const ClipPtr c = library().get(e.name);
    // An assertion rather than an expectation, because the lines below dereference the clip.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), e.name);
    EXPECT_GE(c->length(), e.min_seconds);
    EXPECT_LE(c->length(), e.max_seconds);
    EXPECT_TRUE(c->sample_rate() == 44100 || c->sample_rate() == 48000);
    EXPECT_GT(c->peak(), 0.3f);
    EXPECT_LE(c->peak(), 1.0f);
    // Peak alone would accept a single spike: 1 ms at 0.5 in a second of silence peaks at 0.5, but
    // its rms is only about 0.016 and fails here.
    EXPECT_GT(c->rms(), 0.02f) << "not just a blip in silence";
    EXPECT_EQ(library().loops(e.name), e.loops);
}

TEST_P(EveryClip, JoinsWithoutAClick) {
    const Expected& e = GetParam();
    const ClipPtr c = library().get(e.name);
    ASSERT_TRUE(c);
    for (int ch = 0; ch < c->channels(); ++ch) {
        const float first = c->sample(0, ch);
        const float last = c->sample(c->frames() - 1, ch);
        // Looping sounds that are not music, such as wind, may start and end at any level, so only
        // the seam check below applies to them. Looping music has to pass both checks.
        if (!e.loops || e.music) {
            // Effects and music start from and end at silence.
            EXPECT_LT(std::abs(first), 0.01f) << "channel " << ch;
            EXPECT_LT(std::abs(last), 0.01f) << "channel " << ch;
        }
        // In a loop the last frame is followed by the first. With last at 0.20, first at 0.23 and
        // a largest inner step of 0.05, the seam of 0.03 passes.
        if (e.loops) {
            // Going round, the seam is no bigger a step than the sound takes anyway.
            EXPECT_LE(std::abs(first - last), largest_step(*c, ch)) << "channel " << ch;
        }
    }
}

// The clip name becomes the test name, so names in the table must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Library, EveryClip, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipLibrary, KnowsExactlyTheGamesClips) {
    const auto names = ClipLibrary::names();
    // Equal counts plus every distinct expected name being found leave no room for an extra clip.
    // A clip added to the library therefore needs a row in kExpected too.
    EXPECT_EQ(names.size(), std::size(kExpected));
    for (const Expected& e : kExpected) {
        EXPECT_NE(std::find(names.begin(), names.end(), e.name), names.end()) << e.name;
    }
    // An unknown name is answered with null or false, not with an exception.
    ClipLibrary lib;
    EXPECT_EQ(lib.get("no_such_sound"), nullptr);
    EXPECT_FALSE(lib.knows("no_such_sound"));
    EXPECT_FALSE(lib.loops("no_such_sound"));
}

TEST(ClipLibrary, MakesEachClipOnceOnFirstRequest) {
    ClipLibrary lib(3);
    // Constructing a library synthesizes nothing; made() only grows when a clip is first asked
    // for.
    EXPECT_EQ(lib.made(), 0u);
    const ClipPtr click = lib.get(clips::kButtonClick);
    EXPECT_EQ(lib.made(), 1u);
    EXPECT_EQ(lib.get(clips::kButtonClick), click);
    const auto cheers = lib.get_all(clips::kCheers);
    // The click from before plus one for each cheer; the repeated request for the click added
    // nothing.
    EXPECT_EQ(lib.made(), 1u + clips::kCheers.size());
    for (const ClipPtr& c : cheers) EXPECT_TRUE(c);
}

// Exact comparison with no tolerance. Both the 16-bit and the float buffers are compared, since a
// clip can be built from either, and std::equal with both end iterators returns false when lengths
// differ.
bool same_samples(const AudioClip& a, const AudioClip& b) {
    return a.frames() == b.frames() && a.channels() == b.channels() &&
           std::equal(a.int16_samples().begin(), a.int16_samples().end(), b.int16_samples().begin(),
                      b.int16_samples().end()) &&
           std::equal(a.float_samples().begin(), a.float_samples().end(), b.float_samples().begin(),
                      b.float_samples().end());
}

// Same seed, same sound, whatever order the clips are made in; another seed, another take.
TEST(ClipLibrary, IsDeterministicPerSeed) {
    ClipLibrary again(7);
    ClipLibrary other(8);
    auto names = ClipLibrary::names();
    // If one clip's making influenced the next, samples would depend on the order. Asking
    // backwards lets that show when earlier tests have already filled the shared library in
    // another order.
    std::reverse(names.begin(), names.end());
    for (std::string_view n : names) {
        SCOPED_TRACE(std::string(n));
        const ClipPtr a = library().get(n);
        const ClipPtr b = again.get(n);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(same_samples(*a, *b));
    }
    // Only these five are required to change with the seed; for the other clips nothing is
    // claimed.
    for (std::string_view n : {clips::kCheers[0], clips::kMenuMusic, clips::kPlayMusic[1],
                               clips::kWind, clips::kBirds}) {
        EXPECT_FALSE(same_samples(*library().get(n), *other.get(n))) << n;
    }
}

TEST(ClipLibrary, CheersAndPlayMusicAreDistinctPieces) {
    auto differ = [](auto names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Starting at i + 1 visits each pair once and never compares a clip with itself: three
            // names give 0-1, 0-2 and 1-2.
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                const ClipPtr a = library().get(names[i]);
                const ClipPtr b = library().get(names[j]);
                EXPECT_FALSE(same_samples(*a, *b)) << names[i] << " " << names[j];
                // Stricter than the line above: two pieces of equal length fail even when their
                // samples differ.
                EXPECT_NE(a->frames(), b->frames()) << names[i] << " " << names[j];
            }
        }
    };
    differ(clips::kCheers);
    differ(clips::kPlayMusic);
}

}  // namespace
}  // namespace manja::audio
