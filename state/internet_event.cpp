/*
 * Polls reachability and hands the result to a handler's on and off events, to which this
 * component itself subscribes while enabled. awake creates the handler, so it has to run before
 * on_enable and before the first check.
 */
#include "state/internet_event.hpp"

#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::state {

void InternetEvent::awake() {
    handler = std::make_unique<DelegateHandler>();
}

void InternetEvent::on_enable() {
    on_id_ = handler->subscribe_on([this] { checkInternetIsOn(); });
    off_id_ = handler->subscribe_off([this] { checkInternetIsOff(); });
}

void InternetEvent::on_disable() {
    handler->unsubscribe_on(on_id_);
    handler->unsubscribe_off(off_id_);
}

void InternetEvent::start() {
    invoke_repeating([this] { CheckInternet(); }, 1.0, 1.0);
}

void InternetEvent::CheckInternet() {
    // The platform's cached reachability: no network traffic of our own.
    const auto* device = world().services().find<device::Device>();
    // With no device service the state counts as unreachable, so the off event fires.
    const bool reachable =
        device && device->internet_reachability() != device::Reachability::NotReachable;
    if (reachable) {
        handler->on();
    } else {
        handler->off();
    }
}

void InternetEvent::checkInternetIsOff() {
    const auto* store = world().services().find<prefs::PrefStore>();
    if (!store || !NO_Internet_Can_Obj) return;
    // The flags are read afresh at each off event, so a match flow begun while already offline
    // gets the notice at the next check.
    if (pref::ONLINE_MODE.get(*store) == 1 || pref::OFFLINE_ROOM_JOIN.get(*store) == 1) {
        NO_Internet_Can_Obj->set_active(true);
    }
}

}  // namespace manja::state
