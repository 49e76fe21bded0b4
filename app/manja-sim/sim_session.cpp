/*
 * Interprets the driver's command lines against a game world that runs without a window. A line is
 * split into words, the first word picks a member function, and that function checks its
 * arguments, acts on the world, input, store or clock, and appends JSON lines to the caller's
 * list. Failures go through error(), which also counts them, and the session carries on. Input
 * commands only hand over events; time passes through frames(), which services the network client,
 * steps the world and then draws. The preference store is saved by handlers on the world's pause
 * and quit signals, so the run has to end through finish().
 */
#include "app/manja-sim/sim_session.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include "app/assembly/assembled_world.hpp"
#include "app/manja-sim/command_line.hpp"
#include "app/manja-sim/json_line.hpp"
#include "app/manja-sim/net_commands.hpp"
#include "app/manja-sim/render_commands.hpp"
#include "app/manja-sim/social_commands.hpp"
#include "app/manja-sim/text_edit_names.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/input/virtual_joystick.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/prefs/prefs_path.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "scenes/scene_list.hpp"
#include "social/social_services.hpp"
#include "state/pref_lookup.hpp"
#include "state/save_problem_notice.hpp"

namespace manja::sim {
namespace {

// The step, in seconds, of commands that advance time without naming their own.
constexpr double kFrame = 1.0 / 60.0;

// Infinity and NaN are refused here, so callers need only check for a missing value and their own
// range.
std::optional<double> number(const std::string& s) {
    const auto v = value_as<double>(Value(s));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// A whole number of any size, as a touch id (the window's ids fold in the device's id).
std::optional<std::int64_t> whole_number(const std::string& s) {
    std::int64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the
    // pointer test.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Strings are quoted and escaped on their own path. std::get throws if the value holds none of the
// three types, so a new preference type needs a branch here.
std::string pref_json(const prefs::PrefValue& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return value_to_json(Value(int(*i)));
    if (const auto* f = std::get_if<float>(&v)) return value_to_json(Value(*f));
    return json_quote(std::get<std::string>(v));
}

// Never returns null. An empty text starts at the real local time, and an unreadable one sets
// error and falls back to a fixed date, so the session can still be built.
std::unique_ptr<VirtualClock> make_clock(const std::string& text, std::string& error) {
    if (text.empty()) {
        SystemClock system;
        const std::int64_t utc = system.utc_now();
        // Ticks become whole minutes: an offset of 5 h 30 min is 19800 seconds of ticks, which
        // gives 330.
        const int offset = static_cast<int>(system.utc_offset(utc) / (60 * kTicksPerSecond));
        return std::make_unique<VirtualClock>(system.local_now(), offset);
    }
    const auto parsed = parse_iso_local(text);
    if (!parsed) {
        error = "bad --clock time " + text + " (expected YYYY-MM-DDTHH:MM:SS)";
        return std::make_unique<VirtualClock>(to_ticks({2026, 1, 1}), 0);
    }
    // A time written without an offset is taken at offset 0, not at the machine's own.
    return std::make_unique<VirtualClock>(to_ticks(parsed->local),
                                          parsed->offset_minutes.value_or(0));
}

}  // namespace

// The order matters. The store, clock and device come first because the backends are built on
// them, the renderer precedes the world that captures through it, and the net and social parts
// need the finished world. A bad clock or render setting is logged rather than thrown, so it does
// not add to the error count.
SimSession::SimSession(const SimOptions& options) {
    // Turned on before anything else so that messages logged during the setup below are captured
    // for the "log" command.
    log::set_capture(true);
    const std::filesystem::path data = prefs::data_dir(options.data_dir);
    prefs_ =
        std::make_unique<prefs::PrefStore>(prefs::PrefStore::open(data / prefs::kPrefsFileName));
    std::string clock_error;
    clock_ = make_clock(options.clock, clock_error);
    if (!clock_error.empty()) log::error(clock_error);
    device_ = std::make_unique<device::RecordingDevice>();
    device_->set_private_data_folder(data);
    if (!options.render.empty()) {
        std::string render_error;
        // A size that does not parse leaves render_ null, just as a failed create does, and the
        // session goes on without drawing.
        if (const auto size = parse_render_size(options.render)) {
            render_ = RenderCommands::create(*size, render_error);
        }
        if (!render_) log::error("--render: " + render_error);
    }

    // Sound runs on the null backend: the same playing states, no device.
    assembly::Backends backends =
        assembly::headless_backends(*prefs_, *clock_, *device_, options.seed);
    // Null when nothing is drawn; otherwise it points into render_, which therefore has to outlive
    // the world.
    backends.capture = render_ ? &render_->capture() : nullptr;
    // Sound always gets a definite seed, 1 by default, while the world's own seed is passed on as
    // an optional.
    backends.sound_seed = options.seed.value_or(1);
    game_ = assembly::assemble_world(std::move(backends));
    World& world = game_->world();
    if (render_) render_->draw(world);
    // The callback goes through frames(), so a frame run from a net command is serviced and drawn
    // like any other. It uses net_commands_, which is still null during this construction, so it
    // may be called only afterwards.
    net_commands_ = std::make_unique<NetCommands>(*game_, *prefs_, options.server, data.string(),
                                                  [this] { frames(1, kFrame); });
    social_ = social::make_social_services(world, *device_, *prefs_, options.server, 0, data);
    social_commands_ = std::make_unique<SocialCommands>(world, [this] { frames(1, kFrame); });

    // The store is saved whenever the app is paused or quits.
    world.paused_signal().subscribe([this](bool paused) {
        // The signal also fires with false on resume, when nothing needs saving.
        if (paused) prefs_->save();
    });
    // The handlers capture this, so the session must stay at one address; its copy operations are
    // deleted.
    world.quit_signal().subscribe([this] { prefs_->save(); });

    scenes::register_scenes(world);
    save_notice_ = std::make_unique<state::SaveProblemNotice>(*prefs_, *device_);
    save_notice_->check_folder();
}

// Quits first, while the store and the world are still alive for the quit handlers. The parts that
// were given the world or the store go next, then the world itself. The device, clock and store
// are left to the member destructors, which run after this body, so they outlive the world built
// on them.
SimSession::~SimSession() {
    finish();
    social_commands_.reset();
    social_.reset();
    net_commands_.reset();
    save_notice_.reset();
    // The world goes before what it draws with.
    game_.reset();
    render_.reset();
}

World& SimSession::world() {
    return game_->world();
}

Input& SimSession::input() {
    return game_->input();
}

void SimSession::finish() {
    if (finished_) return;
    // Set before the quit is sent, so a nested call returns at once, and the destructor does not
    // repeat a quit that "app quit" already made.
    finished_ = true;
    world().application_quit();
}

// Every failed command should report through here, since this is where the count behind
// error_count() grows. Being void, it can be used in a handler's return statement.
void SimSession::error(std::vector<std::string>& out, const std::string& message) {
    ++errors_;
    out.push_back(JsonLine().add("error", message).str());
}

// Input given before the call is there for the first step. A count of zero or less does nothing.
void SimSession::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        // Serviced before the step, so that what arrives can be seen by the same frame. The client
        // is fetched anew each time because a net command may switch it.
        net_commands_->client().service();
        world().step_frame(dt);
        if (render_) render_->after_frame();
    }
}

void SimSession::run(std::string_view line, std::vector<std::string>& out) {
    std::string err;
    const auto words = split_command(line, err);
    if (!words) return error(out, err);
    // A line without words is no error and prints nothing. The test also guards dispatch, which
    // reads the first word unchecked.
    if (words->empty()) return;
    dispatch(*words, out);
}

// Needs at least one word. The table also holds entries with a null handler for further forms of a
// command, so command_named has to return the one that carries the handler.
void SimSession::dispatch(const Words& w, std::vector<std::string>& out) {
    const Command* c = command_named(w[0]);
    if (!c) return error(out, "unknown command " + w[0] + " (see --help)");
    (this->*c->run)(w, out);
}

void SimSession::cmd_load(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 2) return error(out, "usage: load SCENE");
    // Checked first so that a misspelt name becomes a JSON error instead of reaching the loader.
    if (!world().scenes().has_scene(w[1])) return error(out, "no scene named " + w[1]);
    world().scenes().load(w[1]);
}

void SimSession::cmd_scene(const Words&, std::vector<std::string>& out) {
    out.push_back(JsonLine().add("scene", world().scenes().active_scene()).str());
}

void SimSession::cmd_frames(const Words& w, std::vector<std::string>& out) {
    if (w.size() < 2 || w.size() > 3) return error(out, "usage: frames N [DT]");
    const auto n = value_as<int>(Value(w[1]));
    // DT defaults to one sixtieth of a second. Zero is accepted for both values: "frames 0" runs
    // nothing, and "frames 5 0" steps five times with no time passing.
    const auto dt = w.size() == 3 ? number(w[2]) : std::optional<double>(kFrame);
    if (!n || *n < 0 || !dt || *dt < 0) return error(out, "usage: frames N [DT]");
    frames(*n, *dt);
}

void SimSession::cmd_wait(const Words& w, std::vector<std::string>& out) {
    const auto s = w.size() == 2 ? number(w[1]) : std::nullopt;
    if (!s || *s < 0) return error(out, "usage: wait SECONDS");
    // Seconds are rounded to the nearest whole frame: 0.5 gives 30 frames, 0.01 gives one, and
    // 0.005 gives none.
    frames(static_cast<int>(std::lround(*s / kFrame)), kFrame);
}

// The text must be a single word after splitting, so text with spaces has to be quoted in the
// script.
void SimSession::cmd_type(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 2) return error(out, "usage: type TEXT");
    input().text_input(w[1]);
}

void SimSession::cmd_edit(const Words& w, std::vector<std::string>& out) {
    // A wrong word count and an unknown name both end up as an empty optional and share the usage
    // message.
    const auto edit = w.size() == 2 ? text_edit_from_name(w[1]) : std::nullopt;
    if (!edit) return error(out, "usage: edit backspace|delete|left|right|home|end|submit");
    input().text_edit(*edit);
}

void SimSession::cmd_release(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 1) return error(out, "usage: release");
    input().release_all();
}

void SimSession::cmd_seed(const Words& w, std::vector<std::string>& out) {
    const auto n = w.size() == 2 ? whole_number(w[1]) : std::nullopt;
    // Parsed as 64 bits and then range-checked, so 4294967296 is refused instead of wrapping to 0.
    if (!n || *n < 0 || *n > std::int64_t{std::numeric_limits<std::uint32_t>::max()})
        return error(out, "usage: seed N");
    // Reseeds only the world's generator; the sound seed chosen in the constructor is not touched
    // here.
    world().random().seed(static_cast<std::uint32_t>(*n));
}

void SimSession::cmd_net(const Words& w, std::vector<std::string>& out) {
    std::string err;
    // The handler leaves a failure in err, and passing it to error() makes it count like that of
    // any other command. Lines already appended to out stay ahead of the error line.
    net_commands_->run(w, out, err);
    if (!err.empty()) error(out, err);
}

void SimSession::cmd_social(const Words& w, std::vector<std::string>& out) {
    std::string err;
    social_commands_->run(w, out, err);
    if (!err.empty()) error(out, err);
}

void SimSession::cmd_quit(const Words&, std::vector<std::string>&) {
    // Only asks the caller to stop reading. The quit notifications and the save follow when
    // finish() is called, at the latest by the destructor.
    quit_ = true;
}

// Reads or writes one preference. A set changes the store held by the session; saving is left to
// the pause and quit handlers.
void SimSession::cmd_pref(const Words& w, std::vector<std::string>& out) {
    if (w.size() == 3 && w[1] == "get") {
        const std::string& key = w[2];
        const prefs::PrefType t = prefs_->type_of(key);
        JsonLine j;
        j.add("pref", key);
        // A missing key is a normal answer marked "absent", not an error, so a strict script can
        // test for it.
        if (t == prefs::PrefType::Absent) {
            j.add("absent", true);
        } else {
            j.add("type", prefs::type_name(t));
            // type_of yields only the type, so the value is found by walking the entries.
            for (const auto& e : prefs_->entries()) {
                if (e.key == key) j.raw("value", pref_json(e.value));
            }
        }
        out.push_back(j.str());
        return;
    }
    if (w.size() == 5 && w[1] == "set") {
        const std::string& type = w[2];
        const std::string& key = w[3];
        const std::string& text = w[4];
        // Tested before the key table is consulted, because the mapping below treats anything that
        // is not int or float as a string.
        if (type != "int" && type != "float" && type != "string") {
            return error(out, "pref type must be int, float or string");
        }
        // Written all the same (scripts may store what an older build or a hand left), but a
        // mistyped key or type is said.
        const prefs::PrefType as = type == "int"     ? prefs::PrefType::Int
                                   : type == "float" ? prefs::PrefType::Float
                                                     : prefs::PrefType::String;
        // A disagreement goes to the log only: the value is still stored and the error count stays
        // as it was.
        if (const std::string why = state::pref_table_disagreement(key, as); !why.empty()) {
            log::warning("pref: " + why);
        }
        if (type == "int") {
            const auto v = value_as<int>(Value(text));
            // Returning before the set leaves the old value in place when the text does not parse.
            if (!v) return error(out, "not an int: " + text);
            prefs_->set_int(key, *v);
        } else if (type == "float") {
            const auto v = value_as<float>(Value(text));
            if (!v) return error(out, "not a float: " + text);
            prefs_->set_float(key, *v);
        } else if (type == "string") {
            prefs_->set_string(key, text);
        } else {
            return error(out, "pref type must be int, float or string");
        }
        return;
    }
    error(out, "usage: pref get KEY | pref set int|float|string KEY VALUE");
}

// The array is put together by hand from complete JSON objects and added with raw(), since add()
// would quote it as a string.
void SimSession::cmd_prefs(const Words&, std::vector<std::string>& out) {
    std::string list = "[";
    bool first = true;
    for (const auto& e : prefs_->entries()) {
        if (!first) list += ", ";
        first = false;
        list += JsonLine()
                    .add("key", e.key)
                    .add("type", prefs::type_name(prefs::type_of(e.value)))
                    .raw("value", pref_json(e.value))
                    .str();
    }
    list += "]";
    out.push_back(JsonLine().raw("prefs", list).str());
}

void SimSession::cmd_call(const Words& w, std::vector<std::string>& out) {
    if (w.size() < 2) return error(out, "usage: call NAME [ARGS...]");
    // Arguments are passed on as text values, whatever they look like. The size check above keeps
    // begin() + 2 within the vector.
    std::vector<Value> args(w.begin() + 2, w.end());
    const auto r = Registry::global().call(world(), w[1], args);
    if (!r.ok) error(out, r.error);
}

// The world's own lookup comes first, and the walk over all objects then catches inactive ones.
// Objects waiting to be destroyed are skipped in that walk. With duplicate names the first match
// wins.
GameObject* SimSession::object_named(const std::string& name) const {
    if (GameObject* o = game_->world().find(name)) return o;
    for (const auto& o : game_->world().objects()) {
        if (o->name() == name && !o->destroy_pending()) return o.get();
    }
    return nullptr;
}

void SimSession::cmd_get(const Words& w, std::vector<std::string>& out) {
    if (w.size() < 2 || w.size() > 3) return error(out, "usage: get NAME [OBJECT]");
    // Stays null when no object is named, and the registry is then called without a target.
    GameObject* target = nullptr;
    if (w.size() == 3) {
        target = object_named(w[2]);
        if (!target) return error(out, "no object named " + w[2]);
    }
    const auto r = Registry::global().get(world(), w[1], target);
    if (!r.ok) return error(out, r.error);
    out.push_back(JsonLine().add("get", w[1]).add("value", r.value).str());
}

// The object comes last, after the value, so it is the fourth word here but the third in "get".
void SimSession::cmd_set(const Words& w, std::vector<std::string>& out) {
    if (w.size() < 3 || w.size() > 4) return error(out, "usage: set NAME VALUE [OBJECT]");
    GameObject* target = nullptr;
    if (w.size() == 4) {
        target = object_named(w[3]);
        if (!target) return error(out, "no object named " + w[3]);
    }
    // The value goes in as text. Success prints nothing; a refusal by the registry becomes the
    // error line.
    const auto r = Registry::global().set(world(), w[1], Value(w[2]), target);
    if (!r.ok) error(out, r.error);
}

void SimSession::cmd_list(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 2) return error(out, "usage: list CLASS");
    const auto objects = Registry::global().list(world(), w[1]);
    // An unknown class is an error, while a known class without objects prints an empty list.
    if (!objects) return error(out, "unknown class " + w[1]);
    std::vector<std::string> names;
    for (GameObject* o : *objects) names.push_back(o->name());
    out.push_back(JsonLine().add("list", w[1]).add("objects", names).str());
}

void SimSession::cmd_find(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 2) return error(out, "usage: find NAME");
    GameObject* o = object_named(w[1]);
    JsonLine j;
    // A missing object is answered with "exists": false and does not count as an error, so scripts
    // can wait for something to appear or vanish.
    j.add("find", w[1]).add("exists", o != nullptr);
    if (o) {
        const Transform& t = o->transform();
        j.add("active", o->active_in_hierarchy())
            .add("position", t.position())
            .add("euler", t.euler_angles())
            .add("scale", t.lossy_scale());
    }
    out.push_back(j.str());
}

void SimSession::cmd_text(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 2) return error(out, "usage: text NAME");
    GameObject* o = object_named(w[1]);
    if (!o) return error(out, "no object named " + w[1]);
    // Having the object is not enough: one without a text widget gets its own message, so a script
    // can tell a wrong name from a wrong kind of object.
    const auto* text = o->get_component<ui::Text>();
    if (!text) return error(out, "no text widget on " + w[1]);
    out.push_back(JsonLine().add("text", w[1]).add("value", text->text()).str());
}

void SimSession::cmd_click(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 2) return error(out, "usage: click NAME");
    GameObject* o = object_named(w[1]);
    if (!o) return error(out, "no object named " + w[1]);
    auto* button = o->get_component<ui::Button>();
    if (!button) return error(out, "no button on " + w[1]);
    // The button is clicked directly rather than through a touch, so the active and interactable
    // conditions have to be checked here. Its place on the screen plays no part.
    if (!o->active_in_hierarchy()) return error(out, w[1] + " is not active");
    if (!button->interactable) return error(out, w[1] + " is not interactable");
    button->click();
}

void SimSession::cmd_key(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 3) return error(out, "usage: key down|up|tap KEY");
    const auto key = key_from_name(w[2]);
    if (!key) return error(out, "unknown key " + w[2]);
    // "down" and "up" run no frame, so a key stays held over as many frames as the script runs
    // between them.
    if (w[1] == "down") {
        input().key_press(*key);
    } else if (w[1] == "up") {
        input().key_release(*key);
    } else if (w[1] == "tap") {
        // The frame between press and release lets the world see the key held, and the second one
        // lets it see the release.
        input().key_press(*key);
        frames(1, kFrame);
        input().key_release(*key);
        frames(1, kFrame);
    } else {
        error(out, "usage: key down|up|tap KEY");
    }
}

void SimSession::cmd_touch(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 5) return error(out, "usage: touch begin|move|end ID X Y");
    const auto id = whole_number(w[2]);
    const auto x = number(w[3]);
    const auto y = number(w[4]);
    // Numbers are checked before the verb, so nothing reaches the input unless all three parse. No
    // frame runs here; the script has to advance time itself.
    if (!id || !x || !y) return error(out, "usage: touch begin|move|end ID X Y");
    const Vec2 p(static_cast<float>(*x), static_cast<float>(*y));
    if (w[1] == "begin") {
        input().touch_begin(*id, p.x, p.y);
    } else if (w[1] == "move") {
        input().touch_move(*id, p.x, p.y);
    } else if (w[1] == "end") {
        input().touch_end(*id, p.x, p.y);
    } else {
        error(out, "usage: touch begin|move|end ID X Y");
    }
}

void SimSession::cmd_mouse(const Words& w, std::vector<std::string>& out) {
    const char* usage = "usage: mouse down|up BUTTON X Y | mouse move X Y";
    // A move has no button and so one word fewer; it is handled first because the check below
    // insists on five words.
    if (w.size() == 4 && w[1] == "move") {
        const auto x = number(w[2]), y = number(w[3]);
        if (!x || !y) return error(out, usage);
        input().mouse_move(static_cast<float>(*x), static_cast<float>(*y));
        return;
    }
    if (w.size() != 5 || (w[1] != "down" && w[1] != "up")) return error(out, usage);
    const auto b = value_as<int>(Value(w[2]));
    const auto x = number(w[3]), y = number(w[4]);
    // Buttons run from 0 to kMouseButtons - 1, and anything else is stopped before it reaches the
    // input.
    if (!b || *b < 0 || *b >= Input::kMouseButtons || !x || !y) return error(out, usage);
    if (w[1] == "down") {
        input().mouse_press(*b, static_cast<float>(*x), static_cast<float>(*y));
    } else {
        input().mouse_release(*b, static_cast<float>(*x), static_cast<float>(*y));
    }
}

void SimSession::cmd_screen(const Words& w, std::vector<std::string>& out) {
    // With the wrong number of words neither word is read, and both optionals stay empty for the
    // shared check below.
    const auto width = w.size() == 3 ? value_as<int>(Value(w[1])) : std::nullopt;
    const auto height = w.size() == 3 ? value_as<int>(Value(w[2])) : std::nullopt;
    if (!width || !height || *width < 1 || *height < 1 || *width > 16384 || *height > 16384)
        return error(out, "usage: screen WIDTH HEIGHT (1 to 16384 pixels each)");
    input().set_screen_size(*width, *height);
}

// Plays a whole one-finger swipe over two frames. DX and DY are offsets from the start: "swipe 100
// 200 50 0" touches down at (100, 200) and lifts at (150, 200).
void SimSession::cmd_swipe(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 5) return error(out, "usage: swipe X Y DX DY");
    const auto x = number(w[1]), y = number(w[2]), dx = number(w[3]), dy = number(w[4]);
    if (!x || !y || !dx || !dy) return error(out, "usage: swipe X Y DX DY");
    constexpr int kSwipeFinger = 90;  // kept apart from fingers a script drives by hand
    input().touch_begin(kSwipeFinger, static_cast<float>(*x), static_cast<float>(*y));
    // Without this frame the touch would begin and end before the world had stepped once.
    frames(1, kFrame);
    const float ex = static_cast<float>(*x + *dx), ey = static_cast<float>(*y + *dy);
    // The move precedes the end at the same point, so the finger is reported as having travelled
    // before it lifts. Both fall before the second frame.
    input().touch_move(kSwipeFinger, ex, ey);
    input().touch_end(kSwipeFinger, ex, ey);
    frames(1, kFrame);
}

void SimSession::cmd_joystick(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 3) return error(out, "usage: joystick BUTTON down|up | joystick angle DEG");
    // Handled before the button lookup, so the word "angle" is always read as this form.
    if (w[1] == "angle") {
        const auto deg = number(w[2]);
        if (!deg) return error(out, "usage: joystick angle DEG");
        input().joystick().set_angle(static_cast<float>(*deg));
        return;
    }
    // The name is checked here because press and release are given the raw word.
    if (!VirtualJoystick::button_from_name(w[1]))
        return error(out, "unknown joystick button " + w[1]);
    if (w[2] == "down") {
        input().joystick().press(w[1]);
    } else if (w[2] == "up") {
        input().joystick().release(w[1]);
    } else {
        error(out, "usage: joystick BUTTON down|up");
    }
}

void SimSession::cmd_app(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 2) return error(out, "usage: app pause|resume|quit");
    if (w[1] == "pause") {
        // Pausing also saves the store, through the handler subscribed in the constructor.
        world().application_pause(true);
    } else if (w[1] == "resume") {
        world().application_pause(false);
    } else if (w[1] == "quit") {
        // Quits the app at once, unlike the plain "quit" command, which only sets the flag below.
        finish();
        quit_ = true;
    } else {
        error(out, "usage: app pause|resume|quit");
    }
}

void SimSession::cmd_clock(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 3 || w[1] != "set") return error(out, "usage: clock set ISO-LOCAL-TIME");
    const auto parsed = parse_iso_local(w[2]);
    if (!parsed) return error(out, "bad time " + w[2] + " (expected YYYY-MM-DDTHH:MM:SS)");
    // The offset goes in first, so set_local already works under the new one. A time without an
    // offset keeps the clock's current offset, whereas at start-up it means offset 0.
    if (parsed->offset_minutes) clock_->set_offset_minutes(*parsed->offset_minutes);
    clock_->set_local(to_ticks(parsed->local));
}

void SimSession::cmd_log(const Words&, std::vector<std::string>& out) {
    std::string list = "[";
    bool first = true;
    // Covers messages since the constructor switched capturing on, including clock and render
    // problems from start-up that no command reports.
    for (const auto& line : log::take_captured()) {
        if (!first) list += ", ";
        first = false;
        list += JsonLine().add("level", log::level_name(line.level)).add("text", line.text).str();
    }
    list += "]";
    out.push_back(JsonLine().raw("log", list).str());
}

void SimSession::cmd_screenshot(const Words& w, std::vector<std::string>& out) {
    if (w.size() != 2) return error(out, "usage: screenshot FILE");
    // Also the answer when --render was given but the renderer could not be created; the cause is
    // then in the log.
    if (!render_) return error(out, "screenshot needs --render WxH");
    std::string err;
    if (!render_->screenshot(w[1], err)) return error(out, err);
    // Printed only once the screenshot call has succeeded, with the renderer's own size rather
    // than the one set by "screen".
    out.push_back(JsonLine()
                      .add("screenshot", w[1])
                      .add("width", render_->size().width)
                      .add("height", render_->size().height)
                      .str());
}

}  // namespace manja::sim
