/*
 * Checks probe_system_reachability against small made-up copies of the route tables and interface
 * directory, so the answer does not depend on the network of the machine running the tests. A Case
 * holds the text of the tables and of the per-interface files; the fixture writes them below a
 * fresh temporary directory, the one parameterised test probes those paths and compares the
 * result, and teardown removes the directory. The v4 and v6 helpers fill in the columns that no
 * case varies.
 */
#include "platform/device/system_reachability.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace manja::device {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds one tab-separated line in the column order of kRouteHeader. The lowest bit of the flags
// is the one that marks a route as up: the DefaultRouteNotUp case differs from a working default
// route only in having 0002 where the other has 0003.
std::string v4(const std::string& iface, const std::string& destination, const std::string& flags,
               const std::string& mask) {
    return iface + "\t" + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask +
           "\t0\t0\t0\n";
}

// The IPv6 table separates its fields with spaces, has no header and names the interface last, so
// its lines cannot share a builder with v4.
std::string v6(const std::string& iface, const std::string& destination, const std::string& prefix,
               const std::string& flags) {
    return destination + " " + prefix + " 00000000000000000000000000000000 00 " +
           "fe800000000000000000000000000001 00000400 00000001 00000000 " + flags + " " + iface +
           "\n";
}

// Serves as destination and as mask: a default route has zeros in both, while the subnet line
// carries the mask 00FFFFFF.
const std::string kAny4 = "00000000";
const std::string kAny6 = "00000000000000000000000000000000";

struct Case {
    const char* name;
    std::string ipv4;  // lines after the header; empty: no file at all
    std::string ipv6;
    // Interface name to its state; write() adds the newline.
    std::map<std::string, std::string> operstate;
    // Interface name to the whole text of the file, written as it stands, so a case supplies its
    // own newlines.
    std::map<std::string, std::string> uevent;
    Reachability expected;
};

class SystemReachability : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the new
        // name keeps test instances out of each other's files.
        std::string pattern = (fs::temp_directory_path() / "manja-net-XXXXXX").string();
        root_ = fs::path(mkdtemp(pattern.data()));
    }
    void TearDown() override {
        // Passing an error code keeps a failed removal from throwing out of teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Returns all three paths even when nothing was written to them, so the probe also meets
    // missing tables and a missing interface directory, as in NoRouteTables.
    SystemNetPaths write(const Case& c) {
        SystemNetPaths paths{root_ / "route", root_ / "ipv6_route", root_ / "net"};
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the probe opens the file.
        if (!c.ipv4.empty()) std::ofstream(paths.ipv4_routes) << kRouteHeader << c.ipv4;
        if (!c.ipv6.empty()) std::ofstream(paths.ipv6_routes) << c.ipv6;
        for (const auto& [iface, state] : c.operstate) {
            fs::create_directories(paths.interfaces / iface);
            std::ofstream(paths.interfaces / iface / "operstate") << state << "\n";
        }
        for (const auto& [iface, text] : c.uevent) {
            fs::create_directories(paths.interfaces / iface);
            std::ofstream(paths.interfaces / iface / "uevent") << text;
        }
        return paths;
    }

    fs::path root_;
};

TEST_P(SystemReachability, ReadsTheDefaultRouteAndItsInterface) {
    const Case& c = GetParam();
    EXPECT_EQ(probe_system_reachability(write(c)), c.expected);
}

// Near-identical cases show what decides. The IPv4 lines of lo and tun0 have the same flags and
// state, yet only tun0 counts; usb0 is carrier data only through its DEVTYPE line. With wwan0
// listed before eth0 the local network still wins, so the probe cannot stop at the first default
// route.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemReachability,
    ::testing::Values(Case{"WiredDefaultRoute",
                           v4("eth0", kAny4, "0003", kAny4) +
                               v4("eth0", "000200C0", "0001", "00FFFFFF"),
                           "",
                           {{"eth0", "up"}},
                           {},
                           Reachability::ViaLocalAreaNetwork},
                      Case{"OnlyTheLocalSubnet",
                           v4("eth0", "000200C0", "0001", "00FFFFFF"),
                           "",
                           {{"eth0", "up"}},
                           {},
                           Reachability::NotReachable},
                      Case{"DefaultRouteOnADownInterface",
                           v4("wlan0", kAny4, "0003", kAny4),
                           "",
                           {{"wlan0", "dormant"}},
                           {},
                           Reachability::NotReachable},
                      Case{"DefaultRouteNotUp",
                           v4("eth0", kAny4, "0002", kAny4),
                           "",
                           {{"eth0", "up"}},
                           {},
                           Reachability::NotReachable},
                      Case{"LoopbackOnly",
                           v4("lo", kAny4, "0001", kAny4),
                           v6("lo", kAny6, "00", "00200200"),
                           {{"lo", "unknown"}},
                           {},
                           Reachability::NotReachable},
                      Case{"MobileBroadbandByName",
                           v4("wwan0", kAny4, "0003", kAny4),
                           "",
                           {{"wwan0", "up"}},
                           {},
                           Reachability::ViaCarrierData},
                      Case{"MobileBroadbandByDeviceType",
                           v4("usb0", kAny4, "0003", kAny4),
                           "",
                           {{"usb0", "up"}},
                           {{"usb0", "DEVTYPE=wwan\nINTERFACE=usb0\n"}},
                           Reachability::ViaCarrierData},
                      Case{"LocalNetworkPreferredOverCarrier",
                           v4("wwan0", kAny4, "0003", kAny4) + v4("eth0", kAny4, "0003", kAny4),
                           "",
                           {{"wwan0", "up"}, {"eth0", "up"}},
                           {},
                           Reachability::ViaLocalAreaNetwork},
                      Case{"TunnelReportingUnknownState",
                           v4("tun0", kAny4, "0001", kAny4),
                           "",
                           {{"tun0", "unknown"}},
                           {},
                           Reachability::ViaLocalAreaNetwork},
                      Case{"Ipv6Only",
                           v4("eth0", "000200C0", "0001", "00FFFFFF"),
                           v6("eth0", kAny6, "00", "00000003"),
                           {{"eth0", "up"}},
                           {},
                           Reachability::ViaLocalAreaNetwork},
                      Case{"NoRouteTables", "", "", {}, {}, Reachability::NotReachable}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace manja::device
