/*
 * Turns each device action into a name and a list of text arguments and appends them to calls_
 * through record(). Nothing is shown, shared or opened, and the texts are copied because the
 * string views may not outlive the call.
 */
#include "platform/device/recording_device.hpp"

#include <algorithm>
#include <stdexcept>

namespace manja::device {

void RecordingDevice::record(std::string name, std::vector<std::string> args) {
    calls_.push_back({std::move(name), std::move(args)});
}

// Counts exact matches of the name, whatever the arguments; a name that was never recorded gives
// 0.
std::size_t RecordingDevice::count(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(), [&](const RecordedCall& c) { return c.name == name; }));
}

void RecordingDevice::show_toast(std::string_view text) {
    record("toast", {std::string(text)});
}

void RecordingDevice::show_progress_dialog(std::string_view text) {
    record("show_progress_dialog", {std::string(text)});
}

void RecordingDevice::hide_progress_dialog() {
    record("hide_progress_dialog");
}

void RecordingDevice::share_text(std::string_view subject, std::string_view text) {
    record("share_text", {std::string(subject), std::string(text)});
}

void RecordingDevice::share_image(const std::filesystem::path& image_path, std::string_view subject,
                                  std::string_view text) {
    record("share_image", {image_path.string(), std::string(subject), std::string(text)});
}

void RecordingDevice::open_url(std::string_view url) {
    record("open_url", {std::string(url)});
}

void RecordingDevice::open_url_in_app_tab(std::string_view url) {
    record("open_url_in_app_tab", {std::string(url)});
    // Thrown after recording, so a test can check both the attempt and how the caller copes with
    // the failure.
    if (tab_throws_) throw std::runtime_error(tab_message_);
}

void RecordingDevice::vibrate() {
    record("vibrate");
}

void RecordingDevice::set_keep_awake(bool on) {
    record("keep_awake", {on ? "true" : "false"});
}

// The message is replaced on every call, also when switching off.
void RecordingDevice::set_in_app_tab_throws(bool on, std::string message) {
    tab_throws_ = on;
    tab_message_ = std::move(message);
}

}  // namespace manja::device
