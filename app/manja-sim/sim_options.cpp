#include "app/manja-sim/sim_options.hpp"

#include <charconv>

#include "app/manja-sim/render_commands.hpp"
#include "platform/core/wall_clock.hpp"
#include "scenes/scene_list.hpp"

namespace manja::sim {

std::optional<SimOptions> parse_options(const std::vector<std::string>& args, std::string& error,
                                        net::HostFinder find_host) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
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
            if (r.ec != std::errc() || r.ptr != v->data() + v->size()) {
                error = "--seed needs a whole number, got " + *v;
                return std::nullopt;
            }
            o.seed = seed;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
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
    for (const std::string& name : scenes::scene_names()) {
        scenes += (scenes.empty() ? "" : ", ") + name;
    }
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
  load SCENE                      load a scene (takes effect at the end of the next frame)
  scene                           -> {"scene": NAME}
  frames N [DT]                   run N frames of DT seconds (default 1/60); DT is read
                                  to the last digit, so a recorded session replays exactly
  wait SECONDS                    run frames of 1/60 s for that long
  pref get KEY                    -> {"pref": KEY, "type": T, "value": V} or {"pref": KEY, "absent": true}
  pref set int|float|string KEY VALUE
  prefs                           -> every stored key with its type and value
  call NAME [ARGS...]             run a registered operation ("Class.Operation")
  get NAME [OBJECT]               -> {"get": NAME, "value": V}: a class-wide field, or the field
                                  of the first active instance, or of the one on OBJECT
  set NAME VALUE [OBJECT]         write a registered field the same way
  list CLASS                      -> the active objects holding that component
  find NAME                       -> exists, active, world position, Euler angles, scale
  text NAME                       -> the text of the text widget on that object
  click NAME                      press the button on that object (only if active and interactable)
  type TEXT                       text typed into the focused input field
  key down|up|tap KEY             KEY: up, down, left, right, escape, space, return, a..z, 0..9
                                  (tap: down, one frame, up, one frame)
  touch begin|move|end ID X Y     pixels, y growing upwards
  mouse down|up BUTTON X Y        mouse button 0 (left: also a touch) .. 4, at X Y pixels
  mouse move X Y
  edit backspace|delete|left|right|home|end|submit
                                  an editing key in the focused input field
  release                         every held key, button and touch goes up (focus lost)
  screen WIDTH HEIGHT             the screen's size in pixels, as a window's drawable
  seed N                          reseed the game's randomness (as --seed, before play)
  swipe X Y DX DY                 touch begins at X Y, one frame later ends at X+DX Y+DY,
                                  then one more frame
  joystick BUTTON down|up         moveUp moveDown moveLeft moveRight moveTopLeft moveTopRight
                                  moveBottomLeft moveBottomRight JoyPress
  joystick angle DEG              steering angle of the joystick indicator
  app pause|resume|quit           app notifications (the store is saved on pause and quit)
  clock set ISO-LOCAL-TIME        set the wall clock
  log                             -> the lines logged since the last log
  screenshot FILE                 with --render: draw the frame and write it as a PNG
                                  -> {"screenshot": FILE, "width": W, "height": H}
  net connect [HOST:PORT]         connect under "MAIN_Player_NAME" -> {"net": "connected", ...}
  net create ROOM [MAX]           create a game room (five lobby keys) and enter it
  net join ROOM | net random      enter a room -> {"net": ..., "room": R, "actor": N, ...}
  net leave                       leave the room
  net state                       -> state, room, players with properties, server time
  net prop player|room KEY TYPE VALUE [ACTOR]
                                  write a property (TYPE int|float|string|bool); a player
                                  property goes to ACTOR, or to the local player
  net call VIEW NAME others|all|buffered ARGS...
                                  remote call; ARGS as int:3 float:1.5 string:x bool:true
                                  player:2, or bare (typed by their looks)
  net events                      -> the service's notifications since the last "net events"
  net wait EVENT [SECONDS]        run frames until the next EVENT (entered, left, master,
                                  player-props, room-props, call, room-list, disconnected...)
  quit                            stop reading commands

Scenes: )" +
           scenes + R"(
)";
}

}  // namespace manja::sim
