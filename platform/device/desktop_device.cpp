/*
 * Provides the device interface on a Linux desktop, mostly by recording state, writing files and
 * starting xdg-open. Toast, progress and keep-awake calls change members that the window layer
 * reads back. The two share calls save into shared_folder and report the outcome as a toast, and
 * both link calls go through launch, which checks the URL before it starts anything. Replacements
 * for the clock, spawner and reachability probe come in through the constructor.
 */
#include "platform/device/desktop_device.hpp"

#include "platform/core/log.hpp"
#include "platform/device/data_folder.hpp"
#include "platform/device/share_folder.hpp"
#include "platform/device/system_reachability.hpp"
#include "platform/device/url_policy.hpp"

#include <sys/utsname.h>
#include <stdexcept>
#include <system_error>

namespace manja::device {
namespace {

ReachabilityWatcher::Probe probe_or_system(ReachabilityWatcher::Probe probe) {
    if (probe) return probe;
    return [] { return probe_system_reachability(); };
}

// A failure to create the folder is only logged; the path is returned anyway, so construction goes
// on.
std::filesystem::path prepared_data_folder(const std::filesystem::path& override_folder) {
    std::filesystem::path folder = resolve_data_folder(override_folder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) log::warning("Cannot create data folder " + folder.string() + ": " + ec.message());
    return folder;
}

}  // namespace

// Members are set up in the order of their declaration, so the watcher is built last, once the
// rest exists.
DesktopDevice::DesktopDevice(DesktopDeviceOptions options)
    : clock_(std::move(options.clock)),
      spawner_(options.spawner ? std::move(options.spawner) : Spawner(spawn_detached)),
      data_folder_(prepared_data_folder(options.data_folder)),
      watcher_(probe_or_system(std::move(options.reachability)),
               options.watch_reachability ? ReachabilityWatcher::Mode::Background
                                          : ReachabilityWatcher::Mode::Manual,
               options.reachability_interval) {}

std::chrono::steady_clock::time_point DesktopDevice::now() const {
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

// A new toast replaces the current one and restarts the full two seconds.
void DesktopDevice::show_toast(std::string_view text) {
    toast_.assign(text);
    toast_expiry_ = now() + kToastDuration;
    ++toasts_;
    log::info("Toast: " + toast_);
}

std::optional<std::string_view> DesktopDevice::toast_text() const {
    return toast_text(now());
}

std::optional<std::string_view> DesktopDevice::toast_text(
    std::chrono::steady_clock::time_point at) const {
    // The end is exclusive: a toast shown at 10 s is visible at 11.9 s and gone at 12 s. An empty
    // text never shows.
    if (toast_.empty() || at >= toast_expiry_) return std::nullopt;
    return std::string_view(toast_);
}

void DesktopDevice::show_progress_dialog(std::string_view text) {
    progress_visible_ = true;
    progress_text_.assign(text);
    log::info("Progress dialog: " + progress_text_);
}

void DesktopDevice::hide_progress_dialog() {
    if (!progress_visible_) return;
    progress_visible_ = false;
    progress_text_.clear();
    log::info("Progress dialog hidden");
}

void DesktopDevice::share_text(std::string_view subject, std::string_view text) {
    const auto files = save_shared_text(shared_folder(), subject, text);
    if (!files) {
        // An empty result leaves no saved file to point to, so the user gets only the failure
        // toast.
        show_toast("Could not share");
        return;
    }
    log::info("Shared text saved to " + files->text.string());
    show_toast("Saved to " + files->text.string());
}

void DesktopDevice::share_image(const std::filesystem::path& image_path, std::string_view subject,
                                std::string_view text) {
    const auto files = save_shared_image(shared_folder(), image_path, subject, text);
    if (!files) {
        show_toast("Could not share");
        return;
    }
    log::info("Shared image saved to " + files->image.string());
    show_toast("Saved to " + files->image.string());
}

// The scheme check comes first, so a refused link never reaches the spawner; the link travels as
// its own argument after the program name.
bool DesktopDevice::launch(std::string_view url) {
    if (!is_openable_url(url)) {
        log::warning("Refused to open a link that is not http, https or mailto: " +
                     std::string(url));
        return false;
    }
    return spawner_({"xdg-open", std::string(url)});
}

void DesktopDevice::open_url(std::string_view url) {
    if (launch(url)) log::info("Opening " + std::string(url));
}

// A desktop has no in-app tab; the browser serves for both.
void DesktopDevice::open_url_in_app_tab(std::string_view url) {
    // open_link relies on this exception to move on to open_url.
    if (!launch(url)) throw std::runtime_error("Could not open " + std::string(url));
}

void DesktopDevice::vibrate() {
    ++vibrations_;
}

void DesktopDevice::set_keep_awake(bool on) {
    keep_awake_ = on;
}

Reachability DesktopDevice::internet_reachability() const {
    return watcher_.current();
}

std::string DesktopDevice::product_name() const {
    return "Manja";
}
std::string DesktopDevice::package_identifier() const {
    return MANJA_PACKAGE_ID;
}
std::string DesktopDevice::company_name() const {
    return MANJA_COMPANY;
}
std::filesystem::path DesktopDevice::private_data_folder() const {
    return data_folder_;
}

std::string DesktopDevice::os_version() const {
    utsname info{};
    // Without kernel information the plain name stands in; otherwise the kernel's name and release
    // are joined by a space.
    if (uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.release;
}

}  // namespace manja::device
