/*
 * Checks how the data folder is chosen from an explicit override, XDG_DATA_HOME and HOME, and that
 * the desktop device creates it. The tests set the environment through ScopedEnv before they call
 * resolve_data_folder or build a device, because the result depends on the variables at that
 * moment. The guards then restore the old values, so later tests in the same process see the
 * environment they started with.
 */
#include "platform/device/data_folder.hpp"
#include "platform/core/log.hpp"
#include "platform/device/desktop_device.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace manja::device {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable and puts the old value back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string at once, because the pointer from getenv may no
        // longer be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_); }
    // A copy would restore the variable a second time, possibly over a value set in between.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void set(const std::optional<std::string>& value) {
        // An empty string and nullopt differ: the first sets the variable to nothing, the second
        // removes it. The cases for an empty and an unset XDG_DATA_HOME rely on this.
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    fs::path override_folder;
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    fs::path expected;  // relative: below the current directory
};

class DataFolderResolution : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderResolution, PicksTheFolderInOrderOfPrecedence) {
    const FolderCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg_data_home);
    ScopedEnv home("HOME", c.home);
    // Paths compare by their text, so for "saves/../data" the result must also have the ".."
    // resolved to equal the current directory plus "data".
    const fs::path expected =
        c.expected.is_absolute() ? c.expected : fs::current_path() / c.expected;
    EXPECT_EQ(resolve_data_folder(c.override_folder), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderResolution,
    ::testing::Values(
        FolderCase{"OverrideWins", "/srv/manja/data", "/xdg", "/home/ana", "/srv/manja/data"},
        FolderCase{"RelativeOverrideIsMadeAbsolute", "saves/../data", "/xdg", "/home/ana", "data"},
        FolderCase{"XdgDataHome", "", "/xdg", "/home/ana", "/xdg/manja"},
        FolderCase{"XdgUnsetFallsBackToHome", "", std::nullopt, "/home/ana",
                   "/home/ana/.local/share/manja"},
        FolderCase{"EmptyXdgIsIgnored", "", "", "/home/ana", "/home/ana/.local/share/manja"},
        FolderCase{"RelativeXdgIsIgnored", "", "xdg", "/home/ana", "/home/ana/.local/share/manja"}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(DataFolder, WithoutHomeTheAccountsHomeIsUsed) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    // The home folder now depends on the account that runs the test, so only the fixed end of the
    // path can be compared.
    const fs::path folder = resolve_data_folder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(folder.string().ends_with(".local/share/manja"));
}

TEST(DataFolder, TheDesktopDeviceCreatesItsFolderWhenMissing) {
    // mkdtemp overwrites the X characters in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "manja-home-XXXXXX").string();
    const fs::path root(mkdtemp(pattern.data()));
    {
        // The inner block ends the device first and then restores the variables, all before the
        // folder is removed. The guards must come before the device, which picks its folder from
        // them.
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", root.string());
        DesktopDeviceOptions options;
        options.watch_reachability = false;
        DesktopDevice device(std::move(options));
        EXPECT_EQ(device.private_data_folder(), root / ".local/share/manja");
        EXPECT_TRUE(fs::is_directory(root / ".local/share/manja"));
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace manja::device
