/*
 * Turns the driver's argument list into a SimOptions value and builds its usage text. Parsing is
 * one left-to-right pass that stops at the first bad argument, with the reason left in the
 * caller's error string. Values are checked here but mostly kept as text, so SimSession parses the
 * render size and the clock time again when it is built.
 */
#include "app/manja-sim/sim_options.hpp"

#include <charconv>

#include "app/manja-sim/render_commands.hpp"
#include "app/manja-sim/sim_session.hpp"
#include "platform/core/wall_clock.hpp"
#include "scenes/scene_list.hpp"

namespace manja::sim {

// The pass starts at index 0, so args must not hold the program name, which would be taken as the
// script. A repeated option overwrites the earlier value.
std::optional<SimOptions> parse_options(const std::vector<std::string>& args, std::string& error,
                                        net::HostFinder find_host) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. It is taken as it stands: "--data --strict" stores "--strict" as the folder.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument further on still fails the whole call.
            o.help = true;
        } else if (a == "--strict") {
            o.strict = true;
        } else if (a == "--data") {
            const std::string* v = value("--data");
            if (!v) return std::nullopt;
            o.data_dir = *v;
        } else if (a == "--render") {
            const std::string* v = value("--render");
            if (!v) return std::nullopt;
            if (!parse_render_size(*v)) {
                error = "--render needs a size like 1280x720, got " + *v;
                return std::nullopt;
            }
            o.render = *v;
        } else if (a == "--server") {
            const std::string* v = value("--server");
            if (!v) return std::nullopt;
            std::string why;
            if (!net::check_service_address(*v, why, find_host)) {
                error = "--server " + *v + ": " + why;
                return std::nullopt;
            }
            o.server = *v;
        } else if (a == "--clock") {
            const std::string* v = value("--clock");
            if (!v) return std::nullopt;
            if (!parse_iso_local(*v)) {
                error = "--clock needs a local time like 2026-12-21T09:30:00, got " + *v;
                return std::nullopt;
            }
            o.clock = *v;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            std::uint32_t seed = 0;
            const auto r = std::from_chars(v->data(), v->data() + v->size(), seed);
            // Both tests are needed: 4294967296 sets ec because it does not fit 32 bits, while
            // "12x" parses as 12 and is caught only by the end pointer. A sign, as in "-1", is
            // refused too.
            if (r.ec != std::errc() || r.ptr != v->data() + v->size()) {
                error = "--seed needs a whole number, got " + *v;
                return std::nullopt;
            }
            // An unset seed stays distinct from a seed of 0.
            o.seed = seed;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            // A lone "-" passes this test and means standard input, which is stored as an empty
            // script.
            error = "unknown option " + a;
            return std::nullopt;
        } else if (o.script.empty()) {
            o.script = a == "-" ? "" : a;
        } else {
            error = "only one script may be given";
            return std::nullopt;
        }
    }
    return o;
}

std::string help_text() {
    std::string scenes;
    // Joins the names as "A, B, C"; the separator is left out while the string is still empty.
    for (const std::string& name : scenes::scene_names()) {
        scenes += (scenes.empty() ? "" : ", ") + name;
    }
    // Raw literals keep their line breaks, so the layout typed here is what the user sees. The
    // command list and the scene names are spliced in between them.
    return R"(manja-sim: runs Manja's scenes without a display, on a virtual clock.

usage: manja-sim [--data DIR] [--seed N] [--clock ISO-LOCAL-TIME] [--render WxH] [--strict]
                 [--server HOST:PORT] [SCRIPT]

Reads commands from SCRIPT (or standard input), one per line; '#' starts a comment and words
may be double-quoted. Every query and every error prints one JSON line; after an error the
driver goes on, and with --strict it exits 1 at the end if any error occurred.

  --data DIR       folder for the preference store (default: the user's data folder)
  --seed N         seed of the game's randomness
  --clock TIME     local wall-clock start, e.g. 2026-12-21T09:30:00 or ...+05:30
                   (default: the real local time); it advances with the frames
  --render WxH     draw the scenes offscreen at W x H pixels (OpenGL; no display needed)
  --server H:P     the multiplayer service (default: MANJA_SERVER, else one started inside
                   the driver on loopback at the first "net connect")

A session recorded by "manja --record FILE" is such a script: replay it on a fresh --data
folder with the seed and clock named in its first lines.

Commands:
)" + SimSession::commands_help() +
           R"(
Scenes: )" +
           scenes + R"(
)";
}

}  // namespace manja::sim
