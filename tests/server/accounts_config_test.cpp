// The accounts service's settings as flags and environment: their defaults, "0" for no
// service, and values that cannot work refused with a reason.

#include <gtest/gtest.h>

#include <map>

#include "server/server_config.hpp"

namespace manja::server {
namespace {

// Goes through three sources in turn: nothing given, a flag alone, then flags mixed with an
// environment lookup. A null lookup stands for no environment, so the machine's own variables
// cannot change the result.
TEST(AccountsConfigTest, SettingsComeFromFlagsOrTheEnvironment) {
    std::string error;
    const auto defaults = parse_config({}, nullptr, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->config.accounts.http, "127.0.0.1:7351");
    EXPECT_EQ(defaults->config.accounts.tournament_zone, "UTC");
    // Thirty days in seconds, 2592000.
    EXPECT_EQ(defaults->config.accounts.token_lifetime, 30 * 24 * 3600);

    // The "0" is not kept as text: it becomes an empty address.
    const auto off = parse_config({"--http", "0"}, nullptr, error);
    ASSERT_TRUE(off) << error;
    EXPECT_TRUE(off->config.accounts.http.empty());

    const std::map<std::string, std::string> env{{"MANJA_SERVER_TOURNAMENT_ZONE", "Asia/Kolkata"},
                                                 {"MANJA_SERVER_HASH_OPS", "3"}};
    // Covers both spellings, "--name=value" and "--name value", in one call.
    const auto from_env = parse_config(
        {"--accounts-db=/tmp/a.sqlite3", "--token-lifetime", "60"},
        [&](const std::string& name) -> std::optional<std::string> {
            const auto it = env.find(name);
            // Names outside the map count as unset, so a setting comes from the environment only
            // when it is listed above.
            if (it == env.end()) return std::nullopt;
            return it->second;
        },
        error);
    ASSERT_TRUE(from_env) << error;
    EXPECT_EQ(from_env->config.accounts.tournament_zone, "Asia/Kolkata");
    EXPECT_EQ(from_env->config.accounts.hash_ops, 3u);
    EXPECT_EQ(from_env->config.accounts.database, "/tmp/a.sqlite3");
    EXPECT_EQ(from_env->config.accounts.token_lifetime, 60);
    EXPECT_NE(config_help().find("--tournament-zone"), std::string::npos);
}

// Each case pairs the arguments with text the error has to contain, in most cases the flag's own
// name, so a refusal for some other reason fails the test.
TEST(AccountsConfigTest, ValuesThatCannotWorkAreRefusedWithTheirReason) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--tournament-zone", "Mars/Olympus"}, "not a time zone"},
        {{"--hash-memory-mb", "8192"}, "--hash-memory-mb"},
        {{"--hash-ops", "65"}, "--hash-ops"},
        {{"--token-lifetime", "0.5"}, "--token-lifetime"},
        {{"--http", "somewhere"}, "--http"},
    };
    for (const auto& [args, reason] : cases) {
        // A new string per case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(parse_config(args, nullptr, error)) << args[0];
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace manja::server
