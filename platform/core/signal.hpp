#pragma once
// A list of callbacks fired in order of subscription. Firing walks a copy of the list, so a
// callback that subscribes or unsubscribes takes effect from the next firing.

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
        slots_.push_back({id, std::move(cb)});
        return id;
    }

    void unsubscribe(SubscriptionId id) {
        std::erase_if(slots_, [id](const Slot& s) { return s.id == id; });
    }

    void emit(Args... args) const {
        if (slots_.empty()) return;
        const auto snapshot = slots_;
        for (const Slot& s : snapshot) s.callback(args...);
    }

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    void clear() { slots_.clear(); }

  private:
    struct Slot {
        SubscriptionId id;
        Callback callback;
    };
    std::vector<Slot> slots_;
    SubscriptionId next_id_ = 1;
};

}  // namespace manja
