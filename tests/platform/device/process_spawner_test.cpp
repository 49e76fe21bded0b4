/*
 * Checks that spawn_detached passes its arguments to the program unchanged and returns false with
 * a logged error when the program cannot start. It runs the real touch command and looks for the
 * file that appears in a temporary folder.
 */
#include "platform/device/process_spawner.hpp"
#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace manja::device {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SpawnDetached : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "manja-spawn-XXXXXX").string();
        root_ = fs::path(mkdtemp(pattern.data()));
        log::silence(true);
        log::set_capture(true);
    }
    void TearDown() override {
        log::set_capture(false);
        log::silence(false);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(SpawnDetached, PassesArgumentsVerbatimWithoutAShell) {
    const fs::path odd = root_ / "a b; touch injected $(touch subst)";
    ASSERT_TRUE(spawn_detached({"touch", odd.string()}));

    // The call does not wait for the program to finish, so the test polls for the file for up to
    // 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!fs::exists(odd) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_FALSE(fs::exists(root_ / "injected"));
    // A shell would have run the $(...) part and left this file in the current directory.
    EXPECT_FALSE(fs::exists("subst"));
}

TEST_F(SpawnDetached, ReportsAProgramThatCannotStart) {
    EXPECT_FALSE(spawn_detached({"manja-no-such-program-here"}));
    // An empty list has no program to start and is reported as a failure too.
    EXPECT_FALSE(spawn_detached({}));
    const auto lines = log::take_captured();
    ASSERT_FALSE(lines.empty());
    // The first captured line comes from the first call, so it must name the missing program.
    EXPECT_EQ(lines.front().level, log::Level::Error);
    EXPECT_NE(lines.front().text.find("manja-no-such-program-here"), std::string::npos);
}

}  // namespace
}  // namespace manja::device
