/*
 * Holds the table of the session's commands and serves both lookup and help from it, so the two
 * cannot drift apart. command_named() finds the row whose handler runs a command, while
 * commands_help() prints the rows in table order, including those without a handler. A new command
 * therefore needs only its row here and the member function that row points to.
 */
#include "app/manja-sim/sim_session.hpp"

namespace manja::sim {
namespace {

// Where the help text starts, counted in characters from the left edge, with the two leading
// spaces included.
constexpr std::size_t kHelpColumn = 34;

}  // namespace

// One row per form of a command; the first row of a name runs it, the others only document
// further forms. The help is made from it.
std::span<const SimSession::Command> SimSession::commands() {
    // Static, so the table is built once and the span and row pointers handed out stay valid for
    // the rest of the program. Give the handler in the first row of a name and nullptr in its
    // further forms; a second handler under the same name would not be reached. The order of the
    // rows is the order of the help.
    static const Command table[] = {
        {"load", "SCENE", "load a scene (takes effect at the end of the next frame)",
         &SimSession::cmd_load},
        {"scene", "", "-> {\"scene\": NAME}", &SimSession::cmd_scene},
        {"frames", "N [DT]",
         "run N frames of DT seconds (default 1/60); DT is read\n"
         "to the last digit, so a recorded session replays exactly",
         &SimSession::cmd_frames},
        {"wait", "SECONDS", "run frames of 1/60 s for that long", &SimSession::cmd_wait},
        {"pref", "get KEY",
         "-> {\"pref\": KEY, \"type\": T, \"value\": V} or {\"pref\": KEY, \"absent\": true}",
         &SimSession::cmd_pref},
        {"pref", "set int|float|string KEY VALUE", "", nullptr},
        {"prefs", "", "-> every stored key with its type and value", &SimSession::cmd_prefs},
        {"call", "NAME [ARGS...]", "run a registered operation (\"Class.Operation\")",
         &SimSession::cmd_call},
        {"get", "NAME [OBJECT]",
         "-> {\"get\": NAME, \"value\": V}: a class-wide field, or the field\n"
         "of the first active instance, or of the one on OBJECT",
         &SimSession::cmd_get},
        {"set", "NAME VALUE [OBJECT]", "write a registered field the same way",
         &SimSession::cmd_set},
        {"list", "CLASS", "-> the active objects holding that component", &SimSession::cmd_list},
        {"find", "NAME", "-> exists, active, world position, Euler angles, scale",
         &SimSession::cmd_find},
        {"text", "NAME", "-> the text of the text widget on that object", &SimSession::cmd_text},
        {"click", "NAME", "press the button on that object (only if active and interactable)",
         &SimSession::cmd_click},
        {"type", "TEXT", "text typed into the focused input field", &SimSession::cmd_type},
        {"key", "down|up|tap KEY",
         "KEY: up, down, left, right, escape, space, return, a..z, 0..9\n"
         "(tap: down, one frame, up, one frame)",
         &SimSession::cmd_key},
        {"touch", "begin|move|end ID X Y", "pixels, y growing upwards", &SimSession::cmd_touch},
        {"mouse", "down|up BUTTON X Y", "mouse button 0 (left: also a touch) .. 4, at X Y pixels",
         &SimSession::cmd_mouse},
        {"mouse", "move X Y", "", nullptr},
        {"edit", "backspace|delete|left|right|home|end|submit",
         "an editing key in the focused input field", &SimSession::cmd_edit},
        {"release", "", "every held key, button and touch goes up (focus lost)",
         &SimSession::cmd_release},
        {"screen", "WIDTH HEIGHT", "the screen's size in pixels, as a window's drawable",
         &SimSession::cmd_screen},
        {"seed", "N", "reseed the game's randomness (as --seed, before play)",
         &SimSession::cmd_seed},
        {"swipe", "X Y DX DY",
         "touch begins at X Y, one frame later ends at X+DX Y+DY,\n"
         "then one more frame",
         &SimSession::cmd_swipe},
        {"joystick", "BUTTON down|up",
         "moveUp moveDown moveLeft moveRight moveTopLeft moveTopRight\n"
         "moveBottomLeft moveBottomRight JoyPress",
         &SimSession::cmd_joystick},
        {"joystick", "angle DEG", "steering angle of the joystick indicator", nullptr},
        {"app", "pause|resume|quit", "app notifications (the store is saved on pause and quit)",
         &SimSession::cmd_app},
        {"clock", "set ISO-LOCAL-TIME", "set the wall clock", &SimSession::cmd_clock},
        {"log", "", "-> the lines logged since the last log", &SimSession::cmd_log},
        {"screenshot", "FILE",
         "with --render: draw the frame and write it as a PNG\n"
         "-> {\"screenshot\": FILE, \"width\": W, \"height\": H}",
         &SimSession::cmd_screenshot},
        {"net", "connect [HOST:PORT]",
         "connect under \"MAIN_Player_NAME\" -> {\"net\": \"connected\", ...}",
         &SimSession::cmd_net},
        {"net", "create ROOM [MAX]", "create a game room (five lobby keys) and enter it", nullptr},
        {"net", "join ROOM | net random",
         "enter a room -> {\"net\": ..., \"room\": R, \"actor\": N, ...}", nullptr},
        {"net", "leave", "leave the room", nullptr},
        {"net", "state", "-> state, room, players with properties, server time", nullptr},
        {"net", "prop player|room KEY TYPE VALUE [ACTOR]",
         "write a property (TYPE int|float|string|bool); a player\n"
         "property goes to ACTOR, or to the local player",
         nullptr},
        {"net", "call VIEW NAME others|all|buffered ARGS...",
         "remote call; ARGS as int:3 float:1.5 string:x bool:true\n"
         "player:2, or bare (typed by their looks)",
         nullptr},
        {"net", "events", "-> the service's notifications since the last \"net events\"", nullptr},
        {"net", "wait EVENT [SECONDS]",
         "run frames until the next EVENT (entered, left, master,\n"
         "player-props, room-props, call, room-list, disconnected...)",
         nullptr},
        {"social", "login NAME PASSWORD [signup]",
         "log in (or sign up) through the account pages as a browser\n"
         "posts them -> {\"social\": \"logged-in\", \"user\": ID, \"name\": N}",
         &SimSession::cmd_social},
        {"social", "logout | social status", "log out | -> login, presence, the friends' statuses",
         nullptr},
        {"social", "friends", "-> the friends panel: id, name, status, can_challenge", nullptr},
        {"social", "challenge ID | social accept | social reject",
         "challenge a friend from the challenge room | answer the invitation", nullptr},
        {"social", "boards daily|weekly", "open a board -> what shows, its rows, the own rank",
         nullptr},
        {"quit", "", "stop reading commands", &SimSession::cmd_quit},
    };
    return table;
}

const SimSession::Command* SimSession::command_named(std::string_view name) {
    for (const Command& c : commands()) {
        // Rows without a handler are passed over, so the result can be called without checking its
        // run. The name must match exactly, case included.
        if (c.name == name && c.run) return &c;
    }
    // An unknown name gives null, which the caller has to test before using the row.
    return nullptr;
}

std::string SimSession::commands_help() {
    std::string help;
    // Lines up the continuation lines, and help moved below a long usage, with the help column.
    const std::string indent(kHelpColumn, ' ');
    for (const Command& c : commands()) {
        std::string usage = "  " + std::string(c.name);
        // A command without arguments gets no trailing space.
        if (!c.args.empty()) usage += " " + std::string(c.args);
        help += usage;
        std::string_view text = c.help;
        // Further forms may have no help of their own, such as "mouse move X Y"; they print as a
        // bare usage line.
        if (!text.empty()) {
            // A usage too long for its column puts its help on the next line.
            if (usage.size() < kHelpColumn) {
                // "  load SCENE" is 12 characters long, so 22 spaces follow. The comparison is
                // strict so that at least one space is left: a usage of 33 gets one, and a usage
                // of 34 moves its help down.
                help += std::string(kHelpColumn - usage.size(), ' ');
            } else {
                // "  net prop player|room KEY TYPE VALUE [ACTOR]" is 45 characters long and takes
                // this branch.
                help += "\n" + indent;
            }
            // Each pass copies one line of the help with its newline, adds the indent for the next
            // and cuts the copied part off the view. The view shrinks every time, so the loop ends
            // when no newline is left; the table's own text is untouched.
            for (std::size_t nl; (nl = text.find('\n')) != std::string_view::npos;) {
                help += std::string(text.substr(0, nl + 1)) + indent;
                text.remove_prefix(nl + 1);
            }
            // What remains is the last line, or the whole text if it had no newline. It is added
            // without an indent because the padding or the loop has already placed it.
            help += text;
        }
        help += "\n";
    }
    return help;
}

}  // namespace manja::sim
