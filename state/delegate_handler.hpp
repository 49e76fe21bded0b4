#pragma once
// The connectivity event hub: two process-wide lists of callbacks, fired when the internet comes
// back (`onInternet`) or goes away (`offInternet`). Every hub fires the same lists.

#include <functional>

#include "platform/core/signal.hpp"

namespace manja::state {

class DelegateHandler {
  public:
    using Callback = std::function<void()>;

    SubscriptionId subscribe_on(Callback cb) { return onInternet().subscribe(std::move(cb)); }
    SubscriptionId subscribe_off(Callback cb) { return offInternet().subscribe(std::move(cb)); }
    void unsubscribe_on(SubscriptionId id) { onInternet().unsubscribe(id); }
    void unsubscribe_off(SubscriptionId id) { offInternet().unsubscribe(id); }

    // Fire the lists; a callback added or removed while firing counts from the next firing.
    void on() const { onInternet().emit(); }
    void off() const { offInternet().emit(); }

    static Signal<>& onInternet();
    static Signal<>& offInternet();
};

}  // namespace manja::state
