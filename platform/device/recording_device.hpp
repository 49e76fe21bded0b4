/*
 * Stands in for a real device by splitting it in two: actions append to one list of calls, and
 * queries return plain members that the setters fill beforehand. A test sets the answers it needs,
 * runs the code under test, then reads calls() or count(). There is no locking, so actions and
 * reads must not overlap across threads.
 */
#pragma once
// A Device for tests: remembers every action in order and answers queries with values the test
// sets. Queries (reachability, app facts) are not recorded.

#include "platform/device/device.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace manja::device {

struct RecordedCall {
    std::string name;               // "toast", "open_url", "share_image", ...
    std::vector<std::string> args;  // the arguments as text, in order
    // Compares name and arguments, so a test can match a whole expected list at once, including
    // its order.
    bool operator==(const RecordedCall&) const = default;
};

class RecordingDevice final : public Device {
  public:
    void show_toast(std::string_view text) override;
    void show_progress_dialog(std::string_view text) override;
    void hide_progress_dialog() override;
    void share_text(std::string_view subject, std::string_view text) override;
    void share_image(const std::filesystem::path& image_path, std::string_view subject,
                     std::string_view text) override;
    void open_url(std::string_view url) override;
    // Recorded as "open_url_in_app_tab" even when it then throws.
    void open_url_in_app_tab(std::string_view url) override;
    void vibrate() override;
    void set_keep_awake(bool on) override;
    Reachability internet_reachability() const override { return reachability_; }
    std::string product_name() const override { return product_name_; }
    std::string package_identifier() const override { return package_identifier_; }
    std::string company_name() const override { return company_name_; }
    std::filesystem::path private_data_folder() const override { return data_folder_; }
    std::string os_version() const override { return os_version_; }

    // Refers to the live list: later actions show up in it, and clear() empties it. Copy it to
    // keep a snapshot.
    const std::vector<RecordedCall>& calls() const { return calls_; }
    std::size_t count(std::string_view name) const;
    // Forgets the calls only; the answers set for queries and the throwing switch stay as they
    // are.
    void clear() { calls_.clear(); }

    void set_reachability(Reachability r) { reachability_ = r; }
    void set_product_name(std::string v) { product_name_ = std::move(v); }
    void set_package_identifier(std::string v) { package_identifier_ = std::move(v); }
    void set_company_name(std::string v) { company_name_ = std::move(v); }
    void set_private_data_folder(std::filesystem::path v) { data_folder_ = std::move(v); }
    void set_os_version(std::string v) { os_version_ = std::move(v); }
    // When on, open_url_in_app_tab throws std::runtime_error(message).
    void set_in_app_tab_throws(bool on, std::string message = "No browser tab available");

  private:
    // Actions without arguments leave args empty, so hide_progress_dialog is recorded as its name
    // and an empty list.
    void record(std::string name, std::vector<std::string> args = {});

    std::vector<RecordedCall> calls_;
    // Online by default, so a test of offline behaviour has to set NotReachable itself.
    Reachability reachability_ = Reachability::ViaLocalAreaNetwork;
    std::string product_name_ = "Manja";
    std::string package_identifier_ = "org.manja.test";
    std::string company_name_ = "Manja Test";
    std::filesystem::path data_folder_ = "/tmp/manja-test";
    std::string os_version_ = "Test OS 1.0";
    // Off by default: open_url_in_app_tab then only records.
    bool tab_throws_ = false;
    std::string tab_message_;
};

}  // namespace manja::device
