#pragma once
// Copies of the headless driver as child processes, each on its own data folder under one
// throw-away directory, spoken to one command and one answer at a time.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/e2e/child_process.hpp"

namespace manja::server {

class SimProcessesTest : public testing::Test {
  protected:
    explicit SimProcessesTest(const std::string& prefix)
        : dir(std::filesystem::temp_directory_path() /
              (prefix + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir);
    }
    ~SimProcessesTest() override { std::filesystem::remove_all(dir); }

    // A driver keeping its progress in dir/name and its output in dir/name.log.
    std::unique_ptr<testing_support::ChildProcess> sim(const std::string& name,
                                                       const std::string& server) {
        return std::make_unique<testing_support::ChildProcess>(
            std::vector<std::string>{MANJA_SIM_BIN, "--data", (dir / name).string(), "--server",
                                     server},
            (dir / (name + ".log")).string());
    }
    // Sends a command and returns its one answer.
    static std::string ask(testing_support::ChildProcess& p, const std::string& command) {
        p.write_line(command);
        return p.read_line(8.0).value_or("(no answer to " + command + ")");
    }
    static bool has(const std::string& line, const std::string& part) {
        return line.find(part) != std::string::npos;
    }

    // The home screen past its first-run dialogs, named and connected.
    static void to_mode_select(testing_support::ChildProcess& p, const std::string& nick) {
        p.write_line("load HomeScreen");
        p.write_line("frames 2");
        p.write_line("pref set string MAIN_Player_NAME " + nick);
        p.write_line("click BT_Login_Guest");
        EXPECT_TRUE(has(ask(p, "net connect"), R"("net": "connected")")) << nick;
        p.write_line("click BT_HomeScreen_Play");
    }
    // Runs both drivers a little at a time until `scene` is active on both.
    static bool both_in(testing_support::ChildProcess& a, testing_support::ChildProcess& b,
                        const std::string& scene) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            const bool in_a = has(ask(a, "scene"), "\"" + scene + "\"");
            const bool in_b = has(ask(b, "scene"), "\"" + scene + "\"");
            if (in_a && in_b) return true;
            a.write_line("frames 6");
            b.write_line("frames 6");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::filesystem::path dir;
};

}  // namespace manja::server
