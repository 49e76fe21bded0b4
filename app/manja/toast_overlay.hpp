#pragma once
// Shows the desktop device's short toast over every scene: a dark band near the bottom of the
// window with the toast's text. The phone draws its own toasts; on the desktop the window does.
// A toast's time starts when it is first drawn, so one raised during the start-up is seen, and
// a long text stays a little longer so it can be read.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"

namespace manja {
class World;
namespace ui {
class Text;
}
namespace device {
class DesktopDevice;
}
}  // namespace manja

namespace manja::app {

class ToastOverlay : public Component {
  public:
    // Creates the overlay's canvas, kept across scene loads, above every scene's canvases.
    static ToastOverlay& create(World& world, const device::DesktopDevice& device);

    void late_update() override;

    // Seconds a toast of this text stays: the device's short time, more for a long text.
    static double seconds_shown(std::string_view text);

  private:
    const device::DesktopDevice* device_ = nullptr;
    GameObject* band_ = nullptr;
    ui::Text* text_ = nullptr;
    std::uint64_t seen_ = 0;
    double hide_at_ = 0;  // unscaled seconds
};

}  // namespace manja::app
