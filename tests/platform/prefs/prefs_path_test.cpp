// Where the preference file goes.

#include "platform/prefs/prefs_path.hpp"

#include <gtest/gtest.h>

namespace manja::prefs {
namespace {

// Each row gives more than one source where it can, so the result shows which one wins. A
// non-empty override comes back as it is, relative or not and with no "manja" added. The XDG value
// counts when it is absolute: "xdg" falls through to "/home/p/.local/share/manja".
TEST(PrefsPath, DataFolderFollowsOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        const char* override_dir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"override wins", "/games/manja", "/xdg", "/home/p", "/games/manja"},
        {"relative override kept", "saves", "/xdg", "/home/p", "saves"},
        {"xdg", "", "/xdg", "/home/p", "/xdg/manja"},
        {"empty xdg ignored", "", "", "/home/p", "/home/p/.local/share/manja"},
        {"relative xdg ignored", "", "xdg", "/home/p", "/home/p/.local/share/manja"},
        {"home with space", "", "", "/home/a b", "/home/a b/.local/share/manja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resolve_data_dir(c.override_dir, c.xdg, c.home),
                  std::filesystem::path(c.expected));
    }
}

// The form without arguments depends on the environment of the run, so it is compared with
// data_dir() and not with a fixed path.
TEST(PrefsPath, FileIsPrefsTxtInTheDataFolder) {
    EXPECT_EQ(default_prefs_path("/games/manja"), std::filesystem::path("/games/manja/prefs.txt"));
    const std::filesystem::path from_env = default_prefs_path();
    EXPECT_EQ(from_env.filename(), "prefs.txt");
    EXPECT_EQ(from_env.parent_path(), data_dir());
}

}  // namespace
}  // namespace manja::prefs
