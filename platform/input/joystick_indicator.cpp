/*
 * Registers this component's game object as the joystick's indicator while enabled; disabling
 * recentres the stick before unregistering, so the indicator still receives the zero angle.
 */
#include "platform/input/joystick_indicator.hpp"

#include "platform/core/world.hpp"
#include "platform/input/virtual_joystick.hpp"

namespace manja {

void JoystickIndicator::on_enable() {
    if (auto* joystick = world().services().find<VirtualJoystick>()) {
        joystick->set_indicator(&game_object());
    }
}

void JoystickIndicator::on_disable() {
    auto* joystick = world().services().find<VirtualJoystick>();
    if (!joystick) return;
    joystick->recentre();
    if (joystick->indicator() == &game_object()) joystick->set_indicator(nullptr);
}

}  // namespace manja
