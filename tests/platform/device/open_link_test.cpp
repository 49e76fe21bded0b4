/*
 * Checks the two steps of open_link: it tries the in-app tab first and turns to open_url only when
 * that throws. RecordingDevice supplies the list of calls for the normal cases, and its tab can be
 * told to fail with a given message. A second device throws something that is not a
 * std::exception, to show that the fallback does not depend on the type thrown.
 */
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/device/recording_device.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace manja::device {
namespace {

class OpenLink : public ::testing::Test {
  protected:
    void SetUp() override {
        log::silence(true);
        log::set_capture(true);
    }
    void TearDown() override {
        log::set_capture(false);
        log::silence(false);
    }

    // Compares the whole line, so extra words around the expected text count as a mismatch.
    static bool logged(const std::vector<log::Line>& lines, std::string_view text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const log::Line& l) { return l.text == text; });
    }

    RecordingDevice device;
};

TEST_F(OpenLink, UsesTheInAppTabWhenItWorks) {
    open_link(device, "https://example.com/more");

    const std::vector<RecordedCall> expected{{"open_url_in_app_tab", {"https://example.com/more"}}};
    // Comparing the full list also proves that open_url was not called after the tab had worked.
    EXPECT_EQ(device.calls(), expected);
    EXPECT_TRUE(logged(log::take_captured(), "Launched URL"));
}

TEST_F(OpenLink, FallsBackToTheDefaultHandlerAndLogsWhyWhenTheTabThrows) {
    device.set_in_app_tab_throws(true, "No Activity found to handle Intent");

    open_link(device, "https://example.com/more");

    const std::vector<RecordedCall> expected{
        {"open_url_in_app_tab", {"https://example.com/more"}},
        {"open_url", {"https://example.com/more"}},
    };
    // The order matters as well: the tab comes first, and the default handler gets the same link.
    EXPECT_EQ(device.calls(), expected);
    const auto lines = log::take_captured();
    EXPECT_TRUE(logged(lines, "No Activity found to handle Intent"));
    // The success line must not appear when the tab threw, even though the fallback then took the
    // link.
    EXPECT_FALSE(logged(lines, "Launched URL"));
}

// Something other than a std::exception must not escape into the game either.
class OddThrowingDevice final : public Device {
  public:
    void show_toast(std::string_view) override {}
    void show_progress_dialog(std::string_view) override {}
    void hide_progress_dialog() override {}
    void share_text(std::string_view, std::string_view) override {}
    void share_image(const std::filesystem::path&, std::string_view, std::string_view) override {}
    // Keeps a copy, since the view may point to text that is gone by the time the test reads it.
    void open_url(std::string_view url) override { opened = std::string(url); }
    // An int is not caught by a handler for std::exception; only catch (...) or a handler for int
    // stops it.
    void open_url_in_app_tab(std::string_view) override { throw 42; }
    void vibrate() override {}
    void set_keep_awake(bool) override {}
    Reachability internet_reachability() const override { return Reachability::NotReachable; }
    std::string product_name() const override { return "Manja"; }
    std::string package_identifier() const override { return {}; }
    std::string company_name() const override { return {}; }
    std::filesystem::path private_data_folder() const override { return {}; }
    std::string os_version() const override { return {}; }

    std::string opened;
};

TEST_F(OpenLink, FallsBackOnAnyKindOfFailure) {
    OddThrowingDevice odd;
    EXPECT_NO_THROW(open_link(odd, "mailto:team@example.com"));
    EXPECT_EQ(odd.opened, "mailto:team@example.com");
}

}  // namespace
}  // namespace manja::device
