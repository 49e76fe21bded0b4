// manja: the kite-fighting game in a window.

#include <iostream>
#include <string>
#include <vector>

#include "app/manja/app_options.hpp"
#include "app/manja/game_app.hpp"

// Parses the options, then starts and runs the game. Exit codes: 2 for bad options, 1 when the
// game cannot start, 0 after printing help, otherwise whatever run() returns.
int main(int argc, char** argv) {
    using namespace manja::app;
    std::string error;
    const auto options = parse_app_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "manja: " << error << "\n(see manja --help)\n";
        return 2;
    }
    if (options->help) {
        std::cout << app_help_text();
        return 0;
    }
    GameApp app(*options);
    if (!app.start(error)) {
        std::cerr << "manja: " << error << "\n";
        return 1;
    }
    return app.run();
}
