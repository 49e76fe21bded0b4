#pragma once
// The backend without a sound card, for tests, servers and headless runs. It keeps what each slot
// was told (clip, volume, loop, pause) so callers can see the effective volumes, and can mix the
// slots in software into a buffer, which is what a sound card would have been fed.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace manja::audio {

class NullBackend final : public AudioBackend {
  public:
    struct Slot {
        ClipPtr clip;  // null while the slot is free
        float volume = 0;
        bool loop = false;
        bool paused = false;
        double cursor = 0;         // frames of the clip already mixed
        std::uint64_t starts = 0;  // how many times a clip was started here
    };

    explicit NullBackend(int voices = 32, int mix_rate = 48000);

    std::string_view name() const override { return "null"; }
    int voice_count() const override { return static_cast<int>(slots_.size()); }
    void prepare(const ClipPtr&) override {}
    void start(int slot, const ClipPtr& clip, float volume, bool loop) override;
    void stop(int slot) override;
    void set_volume(int slot, float volume) override;
    void set_paused(int slot, bool paused) override;
    void finished(int slot) override { stop(slot); }

    const Slot& slot(int i) const { return slots_.at(static_cast<std::size_t>(i)); }
    int mix_rate() const { return mix_rate_; }

    // Adds the next stereo frames of every sounding slot into `out` (interleaved left, right),
    // after clearing it, and moves the slots on. Clips at another rate are resampled linearly.
    // Slots whose clip has run out free themselves.
    void mix(std::span<float> out);

  private:
    std::vector<Slot> slots_;
    int mix_rate_;
};

}  // namespace manja::audio
