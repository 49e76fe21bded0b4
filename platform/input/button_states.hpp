#pragma once
// Held flags of a fixed set of buttons with their went-down and went-up edges for one frame.
// A change that would undo this frame's own change waits for the next frame, so a press and a
// release that arrive together are both seen.

#include <array>
#include <cstddef>

namespace manja {

enum class ButtonChange { Applied, Ignored, Deferred };

template <std::size_t N>
class ButtonStates {
  public:
    static constexpr std::size_t size() { return N; }

    // Edges last one frame.
    void new_frame() {
        down_.fill(false);
        up_.fill(false);
    }

    bool held(std::size_t i) const { return i < N && held_[i]; }
    bool went_down(std::size_t i) const { return i < N && down_[i]; }
    bool went_up(std::size_t i) const { return i < N && up_[i]; }

    ButtonChange press(std::size_t i) {
        if (i >= N || held_[i]) return ButtonChange::Ignored;  // repeats and bad indices
        if (up_[i]) return ButtonChange::Deferred;
        held_[i] = down_[i] = true;
        return ButtonChange::Applied;
    }

    ButtonChange release(std::size_t i) {
        if (i >= N || !held_[i]) return ButtonChange::Ignored;
        if (down_[i]) return ButtonChange::Deferred;
        held_[i] = false;
        up_[i] = true;
        return ButtonChange::Applied;
    }

    // Sets the state at once, whatever happened this frame; returns true when it went down.
    bool force(std::size_t i, bool held) {
        if (i >= N || held_[i] == held) return false;
        held_[i] = held;
        (held ? down_ : up_)[i] = true;
        return held;
    }

  private:
    std::array<bool, N> held_{};
    std::array<bool, N> down_{};
    std::array<bool, N> up_{};
};

}  // namespace manja
