#pragma once
// Command-line options of manja-sim.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/service_address.hpp"

namespace manja::sim {

struct SimOptions {
    std::string data_dir;               // --data DIR; empty: the user's data folder
    std::optional<std::uint32_t> seed;  // --seed N
    std::string clock;                  // --clock ISO-LOCAL-TIME; empty: the real local time
    bool strict = false;                // --strict: exit 1 if any command failed
    std::string server;                 // --server HOST:PORT; empty: MANJA_SERVER or embedded
    std::string render;                 // --render WxH: draw offscreen; empty: no drawing
    bool help = false;
    std::string script;  // empty: standard input
};

// Parses argv; on a bad option returns nullopt with `error` set. A --server host is looked up
// with `find_host` (the system's resolver unless a test says).
std::optional<SimOptions> parse_options(const std::vector<std::string>& args, std::string& error,
                                        net::HostFinder find_host = net::find_host);

// The usage, with the scenes of the scene registry.
std::string help_text();

}  // namespace manja::sim
