/*
 * Drives a DesktopDevice through links, toasts, the progress dialog, sharing and app facts without
 * starting a program or waiting for real time. The fixture passes in a spawner that records its
 * arguments and a clock that reads a member, so a test changes a field and sees the effect on the
 * next call. Results are read from three places: the device's own getters, the recorded spawner
 * calls and the captured log. Sharing is checked on real files below a temporary folder that
 * belongs to one test.
 */
#include "platform/device/desktop_device.hpp"
#include "platform/core/log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace manja::device {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held before. The stream closes on return, so the data can be read back
// straight after the call.
void write_file(const fs::path& p, const std::string& data) {
    std::ofstream out(p, std::ios::binary);
    out << data;
}

// A missing folder gives an empty list, because the error code overload does not throw. The sort
// is needed since directory order is unspecified.
std::vector<fs::path> files_in(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// A desktop device on a fresh data folder, with a fake opener and a hand-moved clock.
class DesktopDeviceTest : public ::testing::Test {
  protected:
    DesktopDeviceTest() {
        std::string pattern = (fs::temp_directory_path() / "manja-device-XXXXXX").string();
        root_ = fs::path(mkdtemp(pattern.data()));
        log::silence(true);
        log::set_capture(true);
        DesktopDeviceOptions options;
        options.data_folder = root_ / "data";
        options.watch_reachability = false;
        options.reachability = [] { return Reachability::ViaLocalAreaNetwork; };
        // The attempt is recorded even when it is told to fail, so tests can count failed starts
        // too. Both lambdas hold this and read the members at call time, so changing
        // spawn_succeeds or now later still takes effect.
        options.spawner = [this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return spawn_succeeds;
        };
        options.clock = [this] { return now; };
        device_.emplace(std::move(options));
    }
    ~DesktopDeviceTest() override {
        // The device goes first, because its callbacks point into this fixture and its data folder
        // is about to be deleted.
        device_.reset();
        log::set_capture(false);
        log::silence(false);
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(root_, ec);
    }

    DesktopDevice& device() { return *device_; }

    static bool logged_containing(const std::vector<log::Line>& lines, std::string_view part,
                                  log::Level level) {
        return std::any_of(lines.begin(), lines.end(), [&](const log::Line& l) {
            return l.level == level && l.text.find(part) != std::string::npos;
        });
    }

    fs::path root_;
    // One entry per call of the spawner: the program followed by its arguments.
    std::vector<std::vector<std::string>> started;
    bool spawn_succeeds = true;
    // Starts at a fixed point and moves only when a test adds to it, so expiry times do not depend
    // on how fast the test runs.
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};

  private:
    // Declared last, so the members that its callbacks read are constructed before it and would
    // outlive it even without the explicit reset.
    std::optional<DesktopDevice> device_;
};

// ---- links

TEST_F(DesktopDeviceTest, RefusesLinksThatCouldStartOtherPrograms) {
    // The list mixes schemes that are not accepted, text without a scheme, accepted schemes with
    // no host or recipient behind them, and web links with a space or line break inside.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "data:text/html,<script>x</script>",
        "smb://host/share",
        "ftp://example.com/file",
        "steam://run/1",
        "-h",
        "--help",
        "/usr/bin/xterm",
        "example.com",
        "",
        "http:example.com",
        "https://",
        "http:///etc/passwd",
        "mailto:",
        "https://example.com/a b",
        "https://example.com/\n--help",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        // Empties the log, so a "Refused" line found below belongs to this link and not to the one
        // before.
        log::take_captured();
        device().open_url(url);
        // The two calls report a refusal differently: open_url only logs it, while the in-app tab
        // throws so that its caller can react.
        EXPECT_THROW(device().open_url_in_app_tab(url), std::exception);
        EXPECT_TRUE(started.empty());
        EXPECT_TRUE(logged_containing(log::take_captured(), "Refused", log::Level::Warning));
    }
}

TEST_F(DesktopDeviceTest, HandsWebAndMailLinksToTheOpenerAsOneArgument) {
    // The first link holds ? and &, which must stay inside one argument. The upper-case one shows
    // that the scheme is matched without regard to case and that the link is passed on unaltered.
    const char* allowed[] = {
        "https://example.com/store/apps/details?id=org.manja.game&hl=en",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/",
        "mailto:team@example.com",
    };
    for (const char* url : allowed) {
        SCOPED_TRACE(url);
        started.clear();
        device().open_url(url);
        EXPECT_NO_THROW(device().open_url_in_app_tab(url));
        const std::vector<std::string> argv{"xdg-open", url};
        // Two equal entries are expected, one from open_url and one from the tab call, as both end
        // in the same opener here.
        EXPECT_EQ(started, (std::vector<std::vector<std::string>>{argv, argv}));
    }
}

TEST_F(DesktopDeviceTest, InAppTabThrowsWhenTheOpenerCannotStartAndOpenLinkTriesAgain) {
    spawn_succeeds = false;
    EXPECT_THROW(device().open_url_in_app_tab("https://example.com"), std::exception);
    EXPECT_NO_THROW(device().open_url("https://example.com"));  // logged, not thrown

    // The two attempts above were recorded although they failed; without this the count below
    // would be 4.
    started.clear();
    open_link(device(), "https://example.com");
    EXPECT_EQ(started.size(), 2u);  // tab, then the default handler
}

TEST_F(DesktopDeviceTest, OpenLinkStartsNothingForARefusedLink) {
    // The tab call refuses by throwing, open_link then tries open_url, and that refuses as well,
    // so neither step reaches the spawner.
    open_link(device(), "file:///home/player/.ssh/id_rsa");
    EXPECT_TRUE(started.empty());
}

// ---- toast and progress dialog

TEST_F(DesktopDeviceTest, ToastShowsForAShortWhileAndTheNewestWins) {
    EXPECT_FALSE(device().toast_text());

    device().show_toast("Connect to internet");
    ASSERT_TRUE(device().toast_text());
    EXPECT_EQ(*device().toast_text(), "Connect to internet");

    now += 1500ms;
    device().show_toast("Video Ad Not Available");
    // Three seconds have passed since the first toast but only 1.5 since the second. The text is
    // still shown, so a new toast must start its own time and not inherit the old end.
    now += 1500ms;  // past the first toast's end, not the second's
    ASSERT_TRUE(device().toast_text());
    EXPECT_EQ(*device().toast_text(), "Video Ad Not Available");

    now += DesktopDevice::kToastDuration;
    EXPECT_FALSE(device().toast_text());
    // An expired toast is gone from toast_text() but stays in the log.
    EXPECT_TRUE(
        logged_containing(log::take_captured(), "Video Ad Not Available", log::Level::Info));
}

TEST_F(DesktopDeviceTest, ProgressDialogShowsItsTextUntilHidden) {
    device().hide_progress_dialog();  // hiding a hidden dialog is harmless
    EXPECT_FALSE(device().progress_dialog_visible());

    device().show_progress_dialog("ads loading...");
    EXPECT_TRUE(device().progress_dialog_visible());
    EXPECT_EQ(device().progress_dialog_text(), "ads loading...");

    device().hide_progress_dialog();
    EXPECT_FALSE(device().progress_dialog_visible());
}

// The device only counts the requests and keeps the last flag, which is what the getters return
// here.
TEST_F(DesktopDeviceTest, VibrationAndKeepAwakeAreRecordedForTheWindowLayer) {
    device().vibrate();
    device().vibrate();
    device().set_keep_awake(true);
    EXPECT_EQ(device().vibration_count(), 2u);
    EXPECT_TRUE(device().keep_awake());
    device().set_keep_awake(false);
    EXPECT_FALSE(device().keep_awake());
}

// ---- sharing

TEST_F(DesktopDeviceTest, SharedTextsLandInTheSharedFolderEachInItsOwnFile) {
    const fs::path shared = root_ / "data" / "Shared";
    EXPECT_EQ(device().shared_folder(), shared);

    // Files already there under the names the next shares would pick must survive.
    fs::create_directories(shared);
    const std::time_t t = std::time(nullptr);
    std::set<fs::path> existing;
    // Share names carry the local time to the second. Taking the five names from t - 1 to t + 3
    // makes a share within that span meet a file that already exists.
    for (std::time_t s = t - 1; s <= t + 3; ++s) {
        std::tm local{};
        localtime_r(&s, &local);
        // The name takes 25 characters and a terminator, so 40 is enough.
        char name[40];
        std::strftime(name, sizeof name, "share-%Y%m%d-%H%M%S.txt", &local);
        write_file(shared / name, "keep");
        existing.insert(shared / name);
    }

    const int kShares = 3;
    // The three shares usually fall within one second, so they must also avoid each other's names
    // and not just the files prepared above.
    for (int i = 0; i < kShares; ++i)
        device().share_text("Invite", "Join me in Manja. Code " + std::to_string(1000 + i));

    std::set<std::string> bodies;
    int fresh = 0;
    for (const fs::path& p : files_in(shared)) {
        if (existing.count(p)) {
            EXPECT_EQ(read_file(p), "keep") << p;
            continue;
        }
        ++fresh;
        EXPECT_EQ(p.extension(), ".txt");
        bodies.insert(read_file(p));
    }
    // Counted apart from the bodies, because a set would hide two files with the same text.
    EXPECT_EQ(fresh, kShares);
    // The subject comes first, then a blank line, the text and a final line break.
    EXPECT_EQ(bodies, (std::set<std::string>{"Invite\n\nJoin me in Manja. Code 1000\n",
                                             "Invite\n\nJoin me in Manja. Code 1001\n",
                                             "Invite\n\nJoin me in Manja. Code 1002\n"}));

    ASSERT_TRUE(device().toast_text());
    EXPECT_NE(device().toast_text()->find(shared.string()), std::string_view::npos);
    EXPECT_TRUE(logged_containing(log::take_captured(), shared.string(), log::Level::Info));
}

TEST_F(DesktopDeviceTest, SharedImagesAreCopiedWithTheirTextAndNeverReplaced) {
    const fs::path photo = root_ / "data" / "Photo_42.png";
    // The length covers the whole literal: 8 bytes up to the second line break and 13 for
    // "-fake-pixels-".
    const std::string pixels("\x89PNG\r\n\x1a\n-fake-pixels-", 21);
    write_file(photo, pixels);

    device().share_image(photo, "", "Download Manja from https://example.com");
    // The source changes under the same name between two shares. The first copy must keep the old
    // bytes, and the second must get a file of its own.
    write_file(photo, "second picture");
    device().share_image(photo, "", "Download Manja from https://example.com");

    std::vector<std::string> images, texts;
    for (const fs::path& p : files_in(root_ / "data" / "Shared")) {
        if (p.extension() == ".png") images.push_back(read_file(p));
        if (p.extension() == ".txt") texts.push_back(read_file(p));
    }
    EXPECT_THAT(images, ::testing::UnorderedElementsAre(pixels, "second picture"));
    // With an empty subject the text starts at once, without a blank line before it. Two equal
    // files are expected, one for each share.
    EXPECT_EQ(texts, (std::vector<std::string>(2, "Download Manja from https://example.com\n")));
    EXPECT_EQ(read_file(photo), "second picture");  // the source stays
}

TEST_F(DesktopDeviceTest, SharingAMissingPictureWritesNothingAndSaysSo) {
    device().share_image(root_ / "data" / "Photo_1.png", "", "text");

    // Holds whether or not the shared folder was created, since files_in gives an empty list for a
    // missing one.
    EXPECT_TRUE(files_in(root_ / "data" / "Shared").empty());
    ASSERT_TRUE(device().toast_text());
    EXPECT_EQ(*device().toast_text(), "Could not share");
    EXPECT_TRUE(logged_containing(log::take_captured(), "Photo_1.png", log::Level::Error));
}

// ---- app facts

TEST_F(DesktopDeviceTest, ReportsTheAppAndTheSystem) {
    EXPECT_EQ(device().product_name(), "Manja");
    EXPECT_FALSE(device().package_identifier().empty());
    EXPECT_FALSE(device().company_name().empty());
    EXPECT_EQ(device().private_data_folder(), root_ / "data");
    // Nothing in this test creates the folder, so it must come from constructing the device in the
    // fixture.
    EXPECT_TRUE(fs::is_directory(root_ / "data"));
    EXPECT_FALSE(device().os_version().empty());
}

}  // namespace
}  // namespace manja::device
