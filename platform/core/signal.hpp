#pragma once
// A list of callbacks fired in order of subscription. Changes made while the signal fires take
// effect once that firing is over: a newcomer is first called by a later firing, and one that
// leaves is still called by the firing under way (firings that start after it left, nested ones
// included, skip it). Firing allocates nothing.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace manja {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Signal {
  public:
    using Callback = std::function<void(Args...)>;

    SubscriptionId subscribe(Callback cb) {
        const SubscriptionId id = next_id_++;
        // While firing, the list being walked must not move: newcomers wait beside it.
        (firing_ == 0 ? slots_ : joining_).push_back({id, std::move(cb), kLive});
        ++live_;
        return id;
    }

    void unsubscribe(SubscriptionId id) {
        if (std::erase_if(joining_, [id](const Slot& s) { return s.id == id; }) != 0) {
            --live_;
            return;
        }
        for (Slot& s : slots_) {
            if (s.id != id || s.left_after != kLive) continue;
            --live_;
            if (firing_ == 0) {
                std::erase_if(slots_, [id](const Slot& x) { return x.id == id; });
            } else {
                s.left_after = firings_started_;
            }
            return;
        }
    }

    void emit(Args... args) const {
        if (slots_.empty()) return;
        const std::uint64_t mine = ++firings_started_;
        ++firing_;
        for (const Slot& s : slots_) {
            if (s.left_after == kLive || mine <= s.left_after) s.callback(args...);
        }
        if (--firing_ == 0) settle();
    }

    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    void clear() {
        joining_.clear();
        if (firing_ == 0) {
            slots_.clear();
        } else {
            for (Slot& s : slots_)
                if (s.left_after == kLive) s.left_after = firings_started_;
        }
        live_ = 0;
    }

  private:
    static constexpr std::uint64_t kLive = UINT64_MAX;
    struct Slot {
        SubscriptionId id;
        Callback callback;
        // kLive while subscribed; else the last firing that had started when it left.
        std::uint64_t left_after;
    };

    // After the outermost firing: drop the leavers, let the newcomers in.
    void settle() const {
        if (live_ != slots_.size() + joining_.size())
            std::erase_if(slots_, [](const Slot& x) { return x.left_after != kLive; });
        if (!joining_.empty()) {
            for (Slot& s : joining_) slots_.push_back(std::move(s));
            joining_.clear();
        }
    }

    mutable std::vector<Slot> slots_;
    mutable std::vector<Slot> joining_;
    mutable std::uint64_t firings_started_ = 0;
    mutable int firing_ = 0;
    std::size_t live_ = 0;
    SubscriptionId next_id_ = 1;
};

}  // namespace manja
