// The null backend's software mix: what a sound card would have been fed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/null_backend.hpp"
#include "tests/platform/audio/audio_fixture.hpp"

namespace manja::audio {
namespace {

using testing::level_clip;

// A stereo 16-bit clip at 44.1 kHz: left a constant, right a ramp, so channel order, format
// scaling and resampling all show.
ClipPtr stereo_ramp(std::size_t frames) {
    // Samples are interleaved, so frame i has its left sample at 2 * i and its right one at 2 * i
    // + 1.
    std::vector<std::int16_t> pcm(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        pcm[2 * i] = 16384;  // 0.5
        // Multiplying before dividing keeps the ramp from collapsing to 0 in integer arithmetic.
        // With 44100 frames the last value is 32766, which still fits 16 bits.
        pcm[2 * i + 1] = static_cast<std::int16_t>(i * 32767 / frames);
    }
    return AudioClip::from_int16("ramp", 44100, 2, std::move(pcm));
}

TEST(NullBackendMix, ResamplesStereoInt16KeepingChannelsAndLevel) {
    NullBackend b(4, 48000);
    const std::size_t frames = 44100;
    b.start(0, stereo_ramp(frames), 0.5f, false);
    std::vector<float> out(2 * 4800);
    b.mix(out);
    for (std::size_t i = 0; i < 4800; ++i) {
        ASSERT_NEAR(out[2 * i], 0.25f, 1e-6f);
        // 0.1 s in at 48 kHz is 4410 frames of the 44.1 kHz clip.
        const double src = static_cast<double>(i) * 44100.0 / 48000.0;
        // At output frame 2400, src is 2205, so the ramp stands at 0.05 and the volume of 0.5
        // makes it 0.025. The tolerance is wider than for the left channel because the ramp is
        // rounded down to whole steps.
        ASSERT_NEAR(out[2 * i + 1], 0.5 * src / frames, 1e-3);
    }
}

TEST(NullBackendMix, LoopsWrapAndOneShotsFreeTheirSlot) {
    NullBackend b(4, 48000);
    b.start(0, level_clip(0.01, 0.5f), 1.0f, true);    // 480 frames, looping
    b.start(1, level_clip(0.01, 0.25f), 1.0f, false);  // 480 frames, once
    // Long enough to pass the end of both clips within one mix: frame 700 is 220 frames into the
    // loop's second pass, frame 999 is 39 into its third.
    std::vector<float> out(2 * 1000);
    b.mix(out);
    EXPECT_NEAR(out[2 * 100], 0.75f, 1e-6f);
    EXPECT_NEAR(out[2 * 700], 0.5f, 1e-6f) << "the one-shot is over, the loop goes on";
    EXPECT_NEAR(out[2 * 999], 0.5f, 1e-6f);
    EXPECT_TRUE(b.slot(0).clip);
    EXPECT_FALSE(b.slot(1).clip);
}

TEST(NullBackendMix, PausedAndStoppedSlotsAreSilentAndPausedOnesResumeInPlace) {
    NullBackend b(2, 48000);
    b.start(0, level_clip(1, 0.5f), 1.0f, false);
    b.set_paused(0, true);
    // Filled with 1 so that the test fails if mix leaves the buffer untouched or adds to it
    // instead of overwriting it.
    std::vector<float> out(2 * 256, 1.0f);
    b.mix(out);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    EXPECT_DOUBLE_EQ(b.slot(0).cursor, 0.0);
    b.set_paused(0, false);
    b.mix(out);
    // The clip and the backend both run at 48 kHz, so 256 output frames move the cursor by exactly
    // 256.
    EXPECT_DOUBLE_EQ(b.slot(0).cursor, 256.0);
    b.stop(0);
    b.mix(out);
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST(AudioClipFormat, RejectsWhatCannotBeAClip) {
    // Six samples divide evenly by three, so it is the channel count that is refused here; the
    // next case has a valid count but half a frame left over.
    EXPECT_THROW(AudioClip::from_float("x", 44100, 3, std::vector<float>(6)),
                 std::invalid_argument);
    EXPECT_THROW(AudioClip::from_float("x", 44100, 2, std::vector<float>(5)),
                 std::invalid_argument);
    EXPECT_THROW(AudioClip::from_int16("x", 0, 1, {}), std::invalid_argument);
    // 960 samples in two channels are 480 frames, or 0.01 s at 48 kHz, and two bytes each make
    // 1920 bytes.
    const ClipPtr c = AudioClip::from_int16("x", 48000, 2, std::vector<std::int16_t>(960));
    EXPECT_EQ(c->frames(), 480u);
    EXPECT_DOUBLE_EQ(c->length(), 0.01);
    EXPECT_EQ(c->byte_size(), 960u * 2);
}

}  // namespace
}  // namespace manja::audio
