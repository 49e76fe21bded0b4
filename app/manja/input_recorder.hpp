#pragma once
// Writes a window session as a manja-sim script: the seed, the start clock, the screen, the
// stored progress and the first scene, then what the input layer receives, frame by frame, so
// the driver replays the session headless. Frames of the same length in a row are one
// "frames N DT" line. Lines go through the file stream's own buffer (no allocation per event)
// and reach the disk about once a second, so a session that ends in a crash keeps its last
// moments.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/input/key.hpp"
#include "platform/input/text_entry.hpp"
#include "platform/input/touch.hpp"

namespace manja {
class WallClock;
namespace prefs {
class PrefStore;
}
}  // namespace manja

namespace manja::app {

class InputRecorder {
  public:
    // Nothing, with `error` set, when the file cannot be written.
    static std::unique_ptr<InputRecorder> open(const std::filesystem::path& file,
                                               std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The session's starting point, written before its first frame.
    void begin(std::uint32_t seed, const WallClock& clock, const prefs::PrefStore& store,
               int screen_width, int screen_height, std::string_view scene);

    void touch_begin(TouchId id, float x, float y) { touch("begin", id, x, y); }
    void touch_move(TouchId id, float x, float y) { touch("move", id, x, y); }
    void touch_end(TouchId id, float x, float y) { touch("end", id, x, y); }
    void key(Key key, bool down);
    void mouse_button(int button, bool down, float x, float y);
    void mouse_move(float x, float y);
    void text(std::string_view utf8);
    void text_edit(TextEdit edit);
    void release_all();
    void screen_size(int width, int height);
    // Before the game hears of it, so the clock written is the one it reads.
    void app_pause(bool paused);
    void app_quit();
    // One world frame of `dt` seconds has run with the input given since the last one.
    void frame(double dt);
    // The window closed: the last frames go out and the file is closed.
    void finish();

    bool failed() const { return failed_; }

  private:
    InputRecorder() = default;
    void touch(std::string_view phase, TouchId id, float x, float y);
    // "clock set" to the clock's present time.
    void clock_now();
    // Before any other line: the pending run of frames.
    void end_frames();
    void put(std::string_view text);
    void put(double v);
    void put(std::int64_t v);
    // A script word, quoted and escaped when it holds spaces, quotes or control characters.
    void put_word(std::string_view word);
    void end_line();
    void flush();

    std::filesystem::path file_;
    const WallClock* clock_ = nullptr;    // from begin()
    std::array<char, 1 << 16> buffer_{};  // before the stream, which writes into it to the end
    std::ofstream out_;
    int run_frames_ = 0;
    double run_dt_ = 0;
    double unflushed_seconds_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace manja::app
