/*
 * Composes the invitation from two shared message halves and the code shown on screen, then hands
 * it to the device. The halves are static and are made on enable, while the code is read from its
 * text only when sharing, so it is the one displayed at that moment.
 */
#include "rooms/share_room_code.hpp"

#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/ui/text.hpp"

namespace manja::rooms {

namespace {

// The app's page in the store, for its package identifier.
std::string store_page(const std::string& package) {
    return "https://play.google.com/store/apps/details?id=" + package;
}

}  // namespace

void Share_Room_Code::awake() {
    Instance = this;
}

void Share_Room_Code::on_destroy() {
    // If a newer object has already taken over Instance, destroying this one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void Share_Room_Code::on_enable() {
    if (messages_made_) return;
    const auto* d = world().services().find<device::Device>();
    if (!d) return;
    // Set only after the device is found, so an enable without one leaves the work to the next
    // enable.
    messages_made_ = true;
    const std::string product = d->product_name();
    SharePrivateLinkMessage = "Join me in " + product + ". My PRIVATE ROOM CODE is : ";
    SharePrivateLinkMessage2 =
        "Download " + product + " from: " + store_page(d->package_identifier());
}

std::string Share_Room_Code::share_text() const {
    const std::string code = Room_Code_TXT ? Room_Code_TXT->text() : "";
    return SharePrivateLinkMessage + " " + code + "\n\n" + SharePrivateLinkMessage2 + " ";
}

void Share_Room_Code::shareApp_With_RoomCode() {
    if (auto* d = world().services().find<device::Device>()) d->share_text("", share_text());
}

}  // namespace manja::rooms
