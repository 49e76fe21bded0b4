/*
 * Decides how the machine is connected from the kernel's routing tables and interface folders. The
 * two table readers collect the names of interfaces with a default route into one list; the probe
 * then drops those that are not up and sorts the rest into carrier or local network. A local
 * network wins over carrier data.
 */
#include "platform/device/system_reachability.hpp"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace manja::device {
namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// Succeeds only if the whole string was read: "0003" gives 3, while "3x" stops early and is
// refused. Empty or too large input makes stoul throw, which also ends as false.
bool parse_hex(const std::string& s, unsigned long& out) {
    try {
        std::size_t used = 0;
        out = std::stoul(s, &used, 16);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// An empty string does not count as zero, so a missing field cannot pass for a default route.
bool all_zero(const std::string& s) {
    return !s.empty() && s.find_first_not_of('0') == std::string::npos;
}

// Interfaces with a usable default route, in table order.
void ipv4_default_interfaces(const std::filesystem::path& file, std::vector<std::string>& out) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);  // column header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags_text, refcnt, use, metric, mask;
        if (!(fields >> iface >> destination >> gateway >> flags_text >> refcnt >> use >> metric >>
              mask))
            continue;
        unsigned long flags = 0;
        // Flags "0003" have the up bit and pass; "0201" is up as well but has the reject bit, so
        // the route is skipped.
        if (!parse_hex(flags_text, flags) || !(flags & kRouteUp) || (flags & kRouteReject))
            continue;
        // A default route matches every address, which takes both a zero destination and a zero
        // mask.
        if (all_zero(destination) && all_zero(mask)) out.push_back(iface);
    }
}

// This table has no header line, so reading starts at the first row. The interface name comes
// last, and a prefix length in hex takes the place of the mask.
void ipv6_default_interfaces(const std::filesystem::path& file, std::vector<std::string>& out) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, source_prefix, next_hop, metric, refcnt, use,
            flags_text, iface;
        if (!(fields >> destination >> prefix >> source >> source_prefix >> next_hop >> metric >>
              refcnt >> use >> flags_text >> iface))
            continue;
        unsigned long flags = 0;
        if (!parse_hex(flags_text, flags) || !(flags & kRouteUp) || (flags & kRouteReject))
            continue;
        if (all_zero(destination) && all_zero(prefix)) out.push_back(iface);
    }
}

// Gives an empty string when the file cannot be read, which interface_up() then treats as down.
std::string read_word(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

// "unknown" is what tunnels and PPP links report while they work.
bool interface_up(const std::filesystem::path& dir) {
    const std::string state = read_word(dir / "operstate");
    return state == "up" || state == "unknown";
}

// The name is tried first because it needs no file access; uevent catches modems whose interface
// has another name.
bool is_carrier_interface(const std::filesystem::path& dir, const std::string& name) {
    for (std::string_view prefix : {"wwan", "wwp", "rmnet", "ppp", "ccmni"})
        if (name.starts_with(prefix)) return true;
    std::ifstream uevent(dir / "uevent");
    std::string line;
    while (std::getline(uevent, line))
        if (line == "DEVTYPE=wwan") return true;
    return false;
}

}  // namespace

Reachability probe_system_reachability(const SystemNetPaths& paths) {
    std::vector<std::string> candidates;
    ipv4_default_interfaces(paths.ipv4_routes, candidates);
    ipv6_default_interfaces(paths.ipv6_routes, candidates);

    bool carrier = false;
    for (const std::string& name : candidates) {
        // The name becomes part of a path below, so one with a slash is skipped: it could lead out
        // of the interfaces folder.
        if (name == "lo" || name.empty() || name.find('/') != std::string::npos) continue;
        const std::filesystem::path dir = paths.interfaces / name;
        if (!interface_up(dir)) continue;
        // Carrier data is only remembered while the search goes on: with wwan0 before eth0, both
        // up, the answer is still the local network.
        if (!is_carrier_interface(dir, name)) return Reachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? Reachability::ViaCarrierData : Reachability::NotReachable;
}

}  // namespace manja::device
