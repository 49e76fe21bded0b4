#pragma once
// Command-line options of the windowed game.

#include <optional>
#include <string>
#include <vector>

#include "platform/net/service_address.hpp"

namespace manja::app {

struct AppOptions {
    std::string scene;     // --scene NAME; empty: the game's first scene
    std::string data_dir;  // --data DIR; empty: the user's data folder
    std::string server;    // --server HOST:PORT; empty: MANJA_SERVER, else an embedded server
    int width = 1280;      // --windowed WxH
    int height = 720;
    bool fullscreen = false;  // --fullscreen
    bool demo = false;        // --demo: the player bot plays level 1, over and over
    std::string record;       // --record FILE: the session as a manja-sim script; empty: none
    bool help = false;
};

// Parses argv (without the program name); nothing, with `error` set, on a bad option. A
// --server host is looked up with `find_host` (the system's resolver unless a test says).
std::optional<AppOptions> parse_app_options(const std::vector<std::string>& args,
                                            std::string& error,
                                            net::HostFinder find_host = net::find_host);
// The usage, with the scenes of the scene registry.
std::string app_help_text();

}  // namespace manja::app
