#pragma once
// What the game asks of the phone it runs on: short toasts, the progress dialog, the share
// sheet, links, vibration, keep-awake, internet reachability and facts about the app itself.
// Each platform has its own implementation; the Parts see only this interface.

#include <filesystem>
#include <string>
#include <string_view>

namespace manja::device {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

// Any way to reach the internet counts as online.
constexpr bool reachable(Reachability r) {
    return r != Reachability::NotReachable;
}

std::string_view reachability_name(Reachability r);

class Device {
  public:
    virtual ~Device() = default;

    virtual void show_toast(std::string_view text) = 0;  // short toast
    virtual void show_progress_dialog(std::string_view text) = 0;
    virtual void hide_progress_dialog() = 0;

    virtual void share_text(std::string_view subject, std::string_view text) = 0;
    virtual void share_image(const std::filesystem::path& image_path, std::string_view subject,
                             std::string_view text) = 0;

    // Opens the link with the system's default handler; failures are logged, never thrown.
    virtual void open_url(std::string_view url) = 0;
    // Opens the link in an in-app browser tab; throws std::exception on failure.
    virtual void open_url_in_app_tab(std::string_view url) = 0;

    virtual void vibrate() = 0;
    virtual void set_keep_awake(bool on) = 0;

    // Cached state: returns at once, never touches the network.
    virtual Reachability internet_reachability() const = 0;

    virtual std::string product_name() const = 0;
    virtual std::string package_identifier() const = 0;
    virtual std::string company_name() const = 0;
    virtual std::filesystem::path private_data_folder() const = 0;
    virtual std::string os_version() const = 0;
};

// Opens a link in the in-app tab and, when that fails, logs why and uses the default handler.
void open_link(Device& device, std::string_view url);

}  // namespace manja::device
