/*
 * Turns the command line into AppOptions and builds the help text. parse_app_options goes through
 * the arguments once, left to right, and stops at the first bad one with error set. A repeated
 * option overrides its earlier value. The server address and window size are checked here, while
 * the scene, data folder and record file are stored as given.
 */
#include "app/manja/app_options.hpp"

#include "platform/render/frame_size.hpp"
#include "scenes/scene_list.hpp"

namespace manja::app {

std::optional<AppOptions> parse_app_options(const std::vector<std::string>& args,
                                            std::string& error, net::HostFinder find_host) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument and moves i onto it, so the loop's own step goes on to the
        // next option. Whatever follows is the value, even another option: "--scene --demo" asks
        // for a scene called "--demo".
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Only sets a flag; parsing goes on, so a bad option after --help is still an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--data") {
            const std::string* v = value("--data");
            if (!v) return std::nullopt;
            o.data_dir = *v;
        } else if (a == "--server") {
            const std::string* v = value("--server");
            if (!v) return std::nullopt;
            std::string why;
            if (!net::check_service_address(*v, why, find_host)) {
                error = "--server " + *v + ": " + why;
                return std::nullopt;
            }
            // Stores the text as typed; the lookup above only decides whether it is accepted.
            o.server = *v;
        } else if (a == "--record") {
            const std::string* v = value("--record");
            if (!v) return std::nullopt;
            o.record = *v;
        } else if (a == "--windowed") {
            const std::string* v = value("--windowed");
            if (!v) return std::nullopt;
            const auto size = render::parse_frame_size(*v, 64, 16384);
            if (!size) {
                error = "--windowed needs a size like 1280x720 (64 to 16384 each), got " + *v;
                return std::nullopt;
            }
            o.width = size->width;
            o.height = size->height;
            // Makes the last of --windowed and --fullscreen win. "--windowed 800x600 --fullscreen"
            // starts full screen but keeps 800 and 600 as the window size.
            o.fullscreen = false;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // The demo's player feeds the game directly, past the window's input.
    if (o.demo && !o.record.empty()) {
        // Tested after the loop so that the order of the two options does not matter.
        error = "--record cannot record a --demo: the demo's player is not recorded";
        return std::nullopt;
    }
    return o;
}

std::string app_help_text() {
    std::string scenes;
    // Taken from the scene registry, so a newly listed scene shows up in the help without a change
    // here.
    for (const std::string& name : scenes::scene_names()) {
        scenes += (scenes.empty() ? "" : ", ") + name;
    }
    // Raw strings: their line breaks and spaces are printed exactly as they stand.
    return R"(manja: the kite-fighting game.

usage: manja [--scene NAME] [--data DIR] [--server HOST:PORT] [--windowed WxH | --fullscreen]
             [--demo] [--record FILE]

  --scene NAME     start in this scene instead of the home screen
  --data DIR       folder for the saved progress and settings (default: the user's data folder)
  --server H:P     the multiplayer service to use (default: MANJA_SERVER, else the game starts
                   its own server on loopback)
  --windowed WxH   open a window of W x H (default 1280x720)
  --fullscreen     start full screen
  --demo           watch the game's own player win level 1, again and again; it plays on a
                   fresh, throw-away progress unless --data is given
  --record FILE    write this session to FILE as a manja-sim script: the seed, the start
                   clock, the screen size, the saved progress at the start, then every touch,
                   click, key and typed text with the frame times. Its first lines give the
                   command that replays it headless (manja-sim --data DIR --seed N
                   --clock TIME FILE); matches against other players are not replayed

Scenes: )" +
           scenes + R"(

Keys: F11 switches full screen on and off; Escape is the back key. In a match the left and
right arrows steer the kite, up lets string out and down pulls it in.
Log lines go to standard error: warnings and errors, or everything with MANJA_LOG_LEVEL=info.
)";
}

}  // namespace manja::app
