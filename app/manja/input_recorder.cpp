/*
 * Turns a session into script lines. begin() writes the starting state; after that each input
 * event becomes a line, while frames are only counted, so a run of equal frames costs one line. An
 * event first writes out the pending run, which keeps events and frames in the order they
 * happened. Text passes through put() into the stream's buffer, and flush() is where a write
 * failure is noticed; from then on put() drops everything. finish() writes the last run and closes
 * the file.
 */
#include "app/manja/input_recorder.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "app/manja-sim/text_edit_names.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/prefs/pref_store.hpp"

namespace manja::app {
namespace {

// Measured by adding up the frame lengths passed to frame(), not by reading a clock.
constexpr double kFlushSeconds = 1.0;

// "2026-12-24T17:05:00.1250000+05:30": the clock's local time to the tick, with its offset.
std::string clock_text(const WallClock& clock) {
    const std::int64_t utc = clock.utc_now();
    // In whole minutes: an offset of 19800 seconds gives 330, printed as +05:30.
    const std::int64_t offset_minutes = clock.utc_offset(utc) / (60 * kTicksPerSecond);
    const DateTime t = from_ticks(utc + clock.utc_offset(utc));
    // The sign is printed apart from the size, so -30 minutes becomes -00:30; a signed hour of 0
    // would lose the minus.
    const long long m = std::llabs(offset_minutes);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s.%07d%c%02lld:%02lld", format_iso(t).c_str(), t.tick,
                  offset_minutes < 0 ? '-' : '+', m / 60, m % 60);
    return buf;
}

// An empty word needs quotes to be visible in the line at all. The cast matters where char is
// signed: UTF-8 bytes above 0x7F would be negative and pass for control characters.
bool needs_quotes(std::string_view word) {
    if (word.empty()) return true;
    for (const char c : word) {
        if (c == ' ' || c == '"' || c == '\\' || c == '#' || static_cast<unsigned char>(c) < 0x20)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::open(const std::filesystem::path& file,
                                                   std::string& error) {
    std::unique_ptr<InputRecorder> r(new InputRecorder());
    r->file_ = file;
    // The buffer is set before the file opens, as the stream requires.
    r->out_.rdbuf()->pubsetbuf(r->buffer_.data(), static_cast<std::streamsize>(r->buffer_.size()));
    r->out_.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!r->out_) {
        // Keeps the destructor from finishing a file that never opened.
        r->finished_ = true;
        error = "cannot write the recording " + file.string();
        return nullptr;
    }
    return r;
}

InputRecorder::~InputRecorder() {
    if (!finished_) finish();
}

// Keeps a pointer to the clock for later "clock set" lines, so the clock must outlive any pause or
// quit recorded here. The stored entries come before the "load" line, so a replay has the progress
// in place when the scene opens.
void InputRecorder::begin(std::uint32_t seed, const WallClock& clock, const prefs::PrefStore& store,
                          int screen_width, int screen_height, std::string_view scene) {
    clock_ = &clock;
    const std::string start = clock_text(clock);
    const std::string seed_text = std::to_string(seed);
    put("# A Manja session recorded by manja --record, seed " + seed_text + ", started " + start +
        ".\n# Replay it headless on a fresh data folder (the recording sets the progress):\n"
        "#   manja-sim --data DIR --seed " +
        seed_text + " --clock " + start + " THIS_FILE\n");
    put("seed " + seed_text + "\nclock set " + start + "\n");
    screen_size(screen_width, screen_height);
    for (const prefs::PrefEntry& e : store.entries()) {
        put("pref set ");
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
            put("int ");
            put_word(e.key);
            put(" ");
            put(std::int64_t{*i});
        } else if (const auto* f = std::get_if<float>(&e.value)) {
            put("float ");
            put_word(e.key);
            put(" ");
            // Widening a float to double is exact, so 0.1f is written as 0.10000000149011612 and
            // narrows back to the same float.
            put(double{*f});
        } else {
            put("string ");
            put_word(e.key);
            put(" ");
            put_word(std::get<std::string>(e.value));
        }
        end_line();
    }
    put("load ");
    put_word(scene);
    end_line();
    flush();
}

void InputRecorder::touch(std::string_view phase, TouchId id, float x, float y) {
    end_frames();
    put("touch ");
    put(phase);
    put(" ");
    // The explicit type picks the integer put(); a plain int would be ambiguous between the double
    // and 64-bit overloads.
    put(std::int64_t{id});
    put(" ");
    put(double{x});
    put(" ");
    put(double{y});
    end_line();
}

void InputRecorder::key(Key k, bool down) {
    const std::string_view name = key_name(k);
    // A key without a script name is left out, and checking before end_frames() keeps it from
    // splitting the run of frames.
    if (name.empty()) return;
    end_frames();
    put(down ? "key down " : "key up ");
    put(name);
    end_line();
}

void InputRecorder::mouse_button(int button, bool down, float x, float y) {
    end_frames();
    put(down ? "mouse down " : "mouse up ");
    put(std::int64_t{button});
    put(" ");
    put(double{x});
    put(" ");
    put(double{y});
    end_line();
}

void InputRecorder::mouse_move(float x, float y) {
    end_frames();
    put("mouse move ");
    put(double{x});
    put(" ");
    put(double{y});
    end_line();
}

void InputRecorder::text(std::string_view utf8) {
    if (utf8.empty()) return;
    end_frames();
    put("type ");
    put_word(utf8);
    end_line();
}

void InputRecorder::text_edit(TextEdit edit) {
    end_frames();
    put("edit ");
    put(sim::text_edit_name(edit));
    end_line();
}

void InputRecorder::release_all() {
    end_frames();
    put("release");
    end_line();
}

void InputRecorder::screen_size(int width, int height) {
    end_frames();
    put("screen ");
    put(std::int64_t{width});
    put(" ");
    put(std::int64_t{height});
    end_line();
}

// Does not write out pending frames itself, so callers run end_frames() first. Before begin()
// there is no clock and no line is written.
void InputRecorder::clock_now() {
    // The frames' times leave out the start-up and the frame being drawn; what the game stores
    // on leaving (the moment it left) reads the clock itself.
    if (!clock_) return;
    put("clock set " + clock_text(*clock_));
    end_line();
}

void InputRecorder::app_pause(bool paused) {
    end_frames();
    if (paused) clock_now();
    put(paused ? "app pause" : "app resume");
    end_line();
    flush();  // a paused window may be killed
}

// Extends the current run, or closes it when the length differs at all: three frames of 0.016 and
// then one of 0.017 give "frames 3 0.016" and start a new run. The old run must be written before
// run_dt_ changes, since end_frames() prints that value. A flush also ends a run: at 0.25 a frame,
// the fourth reaches one second and "frames 4 0.25" goes out.
void InputRecorder::frame(double dt) {
    if (run_frames_ > 0 && dt != run_dt_) end_frames();
    run_dt_ = dt;
    ++run_frames_;
    unflushed_seconds_ += dt;
    if (unflushed_seconds_ >= kFlushSeconds) {
        end_frames();
        flush();
    }
}

void InputRecorder::app_quit() {
    end_frames();
    clock_now();
    put("app quit");
    end_line();
}

// Can be called again without effect, so an explicit call and the destructor's do not clash. The
// closing check reports only a failure that flush() has not already logged.
void InputRecorder::finish() {
    if (finished_) return;
    finished_ = true;
    end_frames();
    flush();
    out_.close();
    if (!failed_ && !out_) {
        failed_ = true;
        log::error("the recording " + file_.string() + " could not be completed");
    }
}

void InputRecorder::end_frames() {
    if (run_frames_ == 0) return;
    put("frames ");
    put(std::int64_t{run_frames_});
    put(" ");
    put(run_dt_);
    end_line();
    run_frames_ = 0;
}

void InputRecorder::put(std::string_view text) {
    if (!failed_) out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void InputRecorder::put(double v) {
    // The shortest text that reads back as the same number, so a replay runs the same frames.
    char buf[32];
    // The longest shortest-form double takes 24 characters, so the buffer cannot run out and the
    // result's error code is not looked at.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    put(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

void InputRecorder::put(std::int64_t v) {
    // The longest 64-bit value, with its minus sign, is 20 characters.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    put(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

void InputRecorder::put_word(std::string_view word) {
    if (!needs_quotes(word)) return put(word);
    put("\"");
    for (const char c : word) {
        switch (c) {
            case '"':
                put("\\\"");
                break;
            case '\\':
                put("\\\\");
                break;
            case '\n':
                put("\\n");
                break;
            case '\t':
                put("\\t");
                break;
            default:
                // Bytes of multi-byte UTF-8 characters pass through unchanged, one at a time.
                put(std::string_view(&c, 1));
        }
    }
    put("\"");
}

void InputRecorder::end_line() {
    put("\n");
}

void InputRecorder::flush() {
    // Reset even after a failure, so frame() goes on counting from zero rather than coming here on
    // every frame.
    unflushed_seconds_ = 0;
    if (failed_) return;
    out_.flush();
    if (!out_) {
        failed_ = true;  // a full disk: the game goes on, the recording stops
        log::error("cannot write the recording " + file_.string() + "; recording stopped");
    }
}

}  // namespace manja::app
