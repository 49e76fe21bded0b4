// The window's and the driver's command lines: the same bad options are refused the same way,
// saying what is wrong, and both helps list the registered scenes.

#include <gtest/gtest.h>

#include "app/manja-sim/sim_options.hpp"
#include "app/manja/app_options.hpp"
#include "scenes/scene_list.hpp"

namespace manja::app {
namespace {

// Stands in for the resolver: only "nonsense" names nothing.
std::string fake_find_host(const std::string& host) {
    // The text returned for nonsense must turn up in the refusal, after the option and the
    // address: --server nonsense: no host named nonsense.
    return host == "nonsense" ? "no host named nonsense" : "";
}

// Keeps only success and the error text, which both parsers give, so that one loop can check the
// two.
struct Parsed {
    bool ok = false;
    std::string error;
};

Parsed parse_window(const std::vector<std::string>& args) {
    Parsed p;
    p.ok = parse_app_options(args, p.error, fake_find_host).has_value();
    return p;
}

Parsed parse_driver(const std::vector<std::string>& args) {
    Parsed p;
    p.ok = sim::parse_options(args, p.error, fake_find_host).has_value();
    return p;
}

TEST(Options, BadServerAddressesAreRefusedByBothProgramsSayingWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each text is searched for inside the error, so a part of the message will do. The port of
    // twenty digits is too large for a 64-bit integer and must still be reported as out of range,
    // not as something other than a number. The bare ::1 is refused because its colons cannot be
    // told from the one before a port.
    const Case cases[] = {
        {{"--server", "nonsense"}, "--server nonsense: no host named nonsense"},
        {{"--server", "host:99999"},
         "--server host:99999: port 99999 is out of range (1 to 65535)"},
        {{"--server", "host:0"}, "port 0 is out of range"},
        {{"--server", "host:99999999999999999999"}, "is out of range"},
        {{"--server", "host:http"}, "the port must be a number"},
        {{"--server", "host:"}, "the port must be a number"},
        {{"--server", ":5055"}, "no host before the port"},
        {{"--server", "::1"}, "needs brackets"},
        {{"--server", "[::1"}, "closing ]"},
        {{"--server", ""}, "no address given"},
        {{"--server"}, "--server needs a value"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
    };
    for (const Case& c : cases) {
        // The last argument names the failing case: the address, or the option itself when it
        // stands alone.
        SCOPED_TRACE(c.args.back());
        for (const Parsed& p : {parse_window(c.args), parse_driver(c.args)}) {
            EXPECT_FALSE(p.ok);
            EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
        }
    }
}

TEST(Options, GoodServerAddressesAreKeptAsGiven) {
    // Covers a host with and without a port, a bracketed IPv6 address and the lowest port, 1.
    for (const char* address : {"localhost:5055", "localhost", "[::1]:7350", "10.0.0.2:1"}) {
        SCOPED_TRACE(address);
        std::string error;
        const auto window = parse_app_options({"--server", address}, error, fake_find_host);
        // The ASSERT below ends the test on a refusal, since the line after it reads through the
        // optional.
        ASSERT_TRUE(window) << error;
        // The address comes back whole, port and brackets included, not split into host and port.
        EXPECT_EQ(window->server, address);
        const auto driver = sim::parse_options({"--server", address}, error, fake_find_host);
        ASSERT_TRUE(driver) << error;
        EXPECT_EQ(driver->server, address);
    }
}

TEST(Options, ABadClockIsRefusedByBoth) {
    // The driver has a clock to set and says what it wants; the window has none to set.
    const Parsed driver = parse_driver({"--clock", "garbage"});
    EXPECT_FALSE(driver.ok);
    EXPECT_NE(driver.error.find("--clock needs a local time"), std::string::npos) << driver.error;
    EXPECT_NE(driver.error.find("garbage"), std::string::npos) << driver.error;
    // A time with an offset from UTC is accepted, which shows that garbage was refused for its
    // form and not for the option.
    EXPECT_TRUE(parse_driver({"--clock", "2026-12-21T09:30:00+05:30"}).ok);

    const Parsed window = parse_window({"--clock", "garbage"});
    EXPECT_FALSE(window.ok);
    // Only the option's name is looked for, since the window has no time format to explain.
    EXPECT_NE(window.error.find("--clock"), std::string::npos) << window.error;
}

TEST(Options, TheWindowRecordsToAFileButNotTheDemo) {
    std::string error;
    const auto o = parse_app_options({"--record", "bug.sim"}, error, fake_find_host);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->record, "bug.sim");

    EXPECT_NE(parse_window({"--record"}).error.find("--record needs a value"), std::string::npos);
    // The demo's player feeds the game past the window's input: its session could not replay.
    const Parsed demo = parse_window({"--demo", "--record", "bug.sim"});
    EXPECT_FALSE(demo.ok);
    EXPECT_NE(demo.error.find("--record cannot record a --demo"), std::string::npos) << demo.error;
    EXPECT_NE(app_help_text().find("--record FILE"), std::string::npos);
}

TEST(Options, BothHelpsListEveryRegisteredScene) {
    const std::vector<std::string> names = scenes::scene_names();
    // An empty list would let the loops below pass without checking a name.
    ASSERT_FALSE(names.empty());
    for (const std::string& help : {app_help_text(), sim::help_text()}) {
        const auto line = help.find("Scenes: ");
        ASSERT_NE(line, std::string::npos) << help;
        // Cuts out the one line, so that a name elsewhere in the help does not count. With no
        // newline after it, find gives npos and the cut runs to the end of the text.
        const std::string listed = help.substr(line, help.find('\n', line) - line);
        for (const std::string& name : names) {
            EXPECT_NE(listed.find(name), std::string::npos) << name << " missing in: " << listed;
        }
    }
}

TEST(Options, TheRealResolverFindsLocalhost) {
    // Calls net::find_host itself, where the parsing tests use fake_find_host.
    EXPECT_EQ(net::find_host("localhost"), "");
}

}  // namespace
}  // namespace manja::app
