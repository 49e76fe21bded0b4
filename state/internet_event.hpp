#pragma once
// Watches internet reachability once a second and shows the no-internet notice while a match
// flow (online or offline room) is under way.

#include <memory>

#include "platform/core/component.hpp"
#include "state/delegate_handler.hpp"

namespace manja::state {

class InternetEvent : public Component {
  public:
    std::unique_ptr<DelegateHandler> handler;
    GameObject* NO_Internet_Can_Obj = nullptr;  // may be absent

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;

    void CheckInternet();
    void checkInternetIsOn() {}
    void checkInternetIsOff();

  private:
    SubscriptionId on_id_ = 0;
    SubscriptionId off_id_ = 0;
};

}  // namespace manja::state
