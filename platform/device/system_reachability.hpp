#pragma once
// Reachability read from the kernel's own state, without sending anything: the machine counts
// as online when a non-loopback interface that is up carries a default route (IPv4 or IPv6).
// Mobile broadband interfaces count as carrier data, everything else as a local network.

#include "platform/device/device.hpp"

#include <filesystem>

namespace manja::device {

struct SystemNetPaths {
    std::filesystem::path ipv4_routes = "/proc/net/route";
    std::filesystem::path ipv6_routes = "/proc/net/ipv6_route";
    std::filesystem::path interfaces = "/sys/class/net";
};

// Cheap (a few small procfs and sysfs reads); missing files read as "no route".
Reachability probe_system_reachability(const SystemNetPaths& paths = {});

}  // namespace manja::device
