// The service's environment file as systemd hands it to manja-server: every line a setting
// the server knows, every value one it accepts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "server/server_config.hpp"

namespace manja::server {
namespace {

// Checks the service's environment file against the server's own settings code. The reader turns
// the file into a name-to-value map, skipping blank lines and lines starting with '#'. The first
// test passes the names to the unknown-setting check, then feeds the map to the config parser. The
// second gives that check hand-written names.
std::map<std::string, std::string> read_env_file(const std::string& path) {
    std::map<std::string, std::string> env;
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << line;
        if (eq != std::string::npos) env[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return env;
}

TEST(DeployTest, TheServiceEnvironmentFileHoldsOnlySettingsTheServerAccepts) {
    const char* root = std::getenv("MANJA_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const auto env = read_env_file(std::string(root) + "/server/deploy/manja-server.env");
    // A file that can't be opened or holds only comments gives an empty map, over which the name
    // check would pass without testing anything.
    ASSERT_FALSE(env.empty());
    std::vector<std::string> names;
    for (const auto& [name, value] : env) {
        if (name != "MANJA_LOG_LEVEL") names.push_back(name);
    }
    EXPECT_EQ(unknown_env_setting(names), std::nullopt);

    std::string error;
    // No arguments are given and the lookup reads the map, not this process's environment, so the
    // result rests on the file. A missing name gives nullopt, which is distinct from an empty
    // value.
    const auto parsed = parse_config(
        {},
        [&](const std::string& name) -> std::optional<std::string> {
            const auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        },
        error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->config.bind, "0.0.0.0");
    EXPECT_EQ(parsed->config.stats_address, "127.0.0.1:9350");
}

TEST(DeployTest, AMisspeltSettingInTheEnvironmentIsNamed) {
    EXPECT_EQ(unknown_env_setting({"PATH", "MANJA_SERVER_PORT", "MANJA_LOG_LEVEL"}), std::nullopt);
    // The first name is known, so the message must pick out the second.
    EXPECT_EQ(unknown_env_setting({"MANJA_SERVER_PORT", "MANJA_SERVER_MAXCLIENTS"}),
              "MANJA_SERVER_MAXCLIENTS in the environment is not a setting of manja-server (see "
              "--help)");
    EXPECT_EQ(unknown_env_setting({"MANJA_SERVER_LOG_LEVEL"}), std::nullopt);
}

}  // namespace
}  // namespace manja::server
