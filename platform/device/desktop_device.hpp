#pragma once
// The device facilities of a Linux desktop. Toasts and the progress dialog are state that the
// window layer draws; links go to xdg-open; shares are saved as files; reachability is read
// from the kernel's routing state by a background watcher. Used from the main thread, except
// internet_reachability(), which any thread may call.

#include "platform/device/device.hpp"
#include "platform/device/process_spawner.hpp"
#include "platform/device/reachability_watcher.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace manja::device {

struct DesktopDeviceOptions {
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    std::filesystem::path data_folder;        // --data DIR; empty: the XDG data folder
    Spawner spawner;                          // empty: spawn_detached
    ReachabilityWatcher::Probe reachability;  // empty: probe_system_reachability
    bool watch_reachability = true;           // false: no thread, see refresh_reachability()
    std::chrono::milliseconds reachability_interval = std::chrono::seconds(1);
    Clock clock;  // empty: steady_clock::now
};

class DesktopDevice final : public Device {
  public:
    // How long a short toast stays on screen.
    static constexpr std::chrono::milliseconds kToastDuration{2000};

    explicit DesktopDevice(DesktopDeviceOptions options = {});

    void show_toast(std::string_view text) override;
    void show_progress_dialog(std::string_view text) override;
    void hide_progress_dialog() override;
    void share_text(std::string_view subject, std::string_view text) override;
    void share_image(const std::filesystem::path& image_path, std::string_view subject,
                     std::string_view text) override;
    void open_url(std::string_view url) override;
    void open_url_in_app_tab(std::string_view url) override;
    void vibrate() override;
    void set_keep_awake(bool on) override;
    Reachability internet_reachability() const override;
    std::string product_name() const override;
    std::string package_identifier() const override;
    std::string company_name() const override;
    std::filesystem::path private_data_folder() const override;
    std::string os_version() const override;

    // What the window layer draws and applies. The view stays valid until the next toast.
    std::optional<std::string_view> toast_text() const;
    // Every toast counted, with the latest one's text: a window that was not drawing yet when
    // a toast came (the start-up) still shows it for its whole time.
    std::uint64_t toast_count() const { return toasts_; }
    const std::string& last_toast() const { return toast_; }
    std::optional<std::string_view> toast_text(std::chrono::steady_clock::time_point now) const;
    bool progress_dialog_visible() const { return progress_visible_; }
    const std::string& progress_dialog_text() const { return progress_text_; }
    bool keep_awake() const { return keep_awake_; }
    std::uint64_t vibration_count() const { return vibrations_; }

    std::filesystem::path shared_folder() const { return data_folder_ / "Shared"; }

    // Probes once on the calling thread; for devices built without the watcher thread.
    void refresh_reachability() { watcher_.refresh(); }

  private:
    // Starts the opener; false (logged) when the link is refused or the opener did not start.
    bool launch(std::string_view url);
    std::chrono::steady_clock::time_point now() const;

    DesktopDeviceOptions::Clock clock_;
    Spawner spawner_;
    std::filesystem::path data_folder_;
    std::string toast_;
    std::chrono::steady_clock::time_point toast_expiry_{};
    std::uint64_t toasts_ = 0;
    bool progress_visible_ = false;
    std::string progress_text_;
    bool keep_awake_ = false;
    std::uint64_t vibrations_ = 0;
    ReachabilityWatcher watcher_;  // last: its thread stops before the rest goes
};

}  // namespace manja::device
