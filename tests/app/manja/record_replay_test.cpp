// A session recorded through the window's input tap replays in the driver to the same state,
// and the recording's lines read back as the words that were written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/manja-sim/command_line.hpp"
#include "app/manja-sim/sim_session.hpp"
#include "app/manja/input_recorder.hpp"
#include "app/manja/input_tap.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "state/pref_keys.hpp"

namespace manja::app {
namespace {

namespace fs = std::filesystem;

class RecordReplayTest : public testing::Test {
  protected:
    RecordReplayTest() {
        dir = fs::temp_directory_path() /
              ("manja-record-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "played");
        fs::create_directories(dir / "replayed");
    }
    ~RecordReplayTest() override { fs::remove_all(dir); }

    sim::SimOptions Options(const std::string& data, std::uint32_t seed,
                            const std::string& clock) const {
        sim::SimOptions o;
        o.data_dir = (dir / data).string();
        o.seed = seed;
        o.clock = clock;
        return o;
    }

    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    static std::string Ask(sim::SimSession& s, const std::string& line) {
        std::vector<std::string> out;
        s.run(line, out);
        return out.empty() ? "" : out.front();
    }

    fs::path dir;
};

// The window's side of a session: the real scenes, input fed through the tap, frames recorded.
struct Played {
    Played(const sim::SimOptions& options, const fs::path& file) : session(options) {
        std::string error;
        recorder = InputRecorder::open(file, error);
        EXPECT_TRUE(recorder) << error;
        tap.set_screen_size(1280, 720);
        // A returning player: progress the replay must start from.
        pref::TOTAL_COIN.set(session.prefs(), 4321);
        pref::MAIN_Player_NAME.set(session.prefs(), "Pari \"the\" #1");
        recorder->begin(7, session.world().services().get<WallClock>(), session.prefs(), 1280, 720,
                        "HomeScreen");
        tap.set_recorder(recorder.get());
        session.world().scenes().load("HomeScreen");
    }
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) {
            session.frames(1, dt);
            recorder->frame(dt);
        }
    }
    // The centre of a widget as the last layout put it on screen.
    Vec2 centre_of(const std::string& name) {
        World& world = session.world();
        world.services().get<ui::EventSystem>().raycast(world, {0, 0});  // lays the canvases out
        GameObject* o = world.find(name);
        EXPECT_TRUE(o) << name;
        if (!o) return {0, 0};
        const ui::ScreenRect r = o->get_component<ui::RectTransform>()->screen_bounds();
        return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
    }
    void click_with_mouse(const std::string& name) {
        const Vec2 p = centre_of(name);
        tap.mouse_move(p.x, p.y);
        tap.mouse_press(0, p.x, p.y);
        frames(1, 0.016);
        tap.mouse_release(0, p.x, p.y);
        frames(2, 0.017);
    }
    void click_with_finger(const std::string& name) {
        const Vec2 p = centre_of(name);
        // A window's touch id folds in the device's id: wider than an int.
        const TouchId finger = (TouchId{3} << 32) | 5;
        tap.touch_begin(finger, p.x, p.y);
        frames(1, 1.0 / 60);
        tap.touch_end(finger, p.x, p.y);
        frames(2, 1.0 / 60);
    }

    sim::SimSession session;
    InputTap tap{session.input()};
    std::unique_ptr<InputRecorder> recorder;
};

TEST_F(RecordReplayTest, ARecordedSessionReplaysToTheSameState) {
    const fs::path file = dir / "session.sim";
    const std::vector<std::string> probes = {"scene", "find Player_Kite", "find AI_Kite_1",
                                             "get FlyingKite.Val_Dhil", "prefs"};
    std::vector<std::string> expected;
    std::string stored_at_quit;
    {
        // One world at a time: the game's controllers keep class-wide state.
        Played played(Options("played", 7, "2026-12-21T10:00:00"), file);
        played.frames(3, 1.0 / 60);
        played.click_with_mouse("BT_Login_Guest");
        // The name asked for: typed with a slip, mended, then sent.
        played.click_with_finger("PlayerName_Input");
        played.tap.text_input("Kite Rajj");
        played.frames(1, 0.019);
        played.tap.text_edit(TextEdit::Backspace);
        played.tap.text_input("a");
        played.frames(2, 0.019);
        played.click_with_mouse("BT_Name_Submit");
        played.click_with_finger("BT_HomeScreen_Play");
        played.frames(20, 1.0 / 60);
        played.click_with_mouse("BT_Classic_Mode");
        played.frames(240, 1.0 / 60);  // through the loading scene into the match
        // A little flying: string out, a turn, focus lost and back, uneven frame times.
        played.tap.key_press(Key::Up);
        played.frames(30, 0.0213);
        played.tap.key_press(Key::Left);
        played.frames(17, 1.0 / 30);
        played.tap.release_all();
        played.recorder->app_pause(true);
        played.session.world().application_pause(true);
        played.recorder->app_pause(false);
        played.session.world().application_pause(false);
        played.tap.key_press(Key::Down);
        played.frames(25, 0.0151);
        played.tap.key_release(Key::Down);
        played.frames(10, 1.0 / 60);
        for (const auto& p : probes) expected.push_back(Ask(played.session, p));
        ASSERT_EQ(expected[0], R"({"scene": "PlayArea"})") << "the session never reached play";
        ASSERT_NE(expected[4].find(R"("value": "Kite Raja")"), std::string::npos) << expected[4];
        played.recorder->app_quit();
        played.session.finish();
        played.recorder->finish();
        ASSERT_FALSE(played.recorder->failed());
        stored_at_quit = Ask(played.session, "prefs");
    }

    // Another seed and clock on the command line: the recording's own lines set them.
    sim::SimSession replay(Options("replayed", 99, "2031-05-05T05:05:05"));
    std::vector<std::string> answers;
    const auto lines = Lines(file);
    const auto quit = std::find(lines.begin(), lines.end(), "app quit");
    ASSERT_NE(quit, lines.end());
    for (auto l = lines.begin(); l != quit; ++l) replay.run(*l, answers);
    EXPECT_TRUE(answers.empty()) << answers.front();
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(Ask(replay, probes[i]), expected[i]) << probes[i];
    }
    // And the same after the app's quit, which stores the moment of leaving.
    replay.run(*quit, answers);
    EXPECT_EQ(Ask(replay, "prefs"), stored_at_quit);
}

TEST_F(RecordReplayTest, TheRecordingReadsBackAsWritten) {
    const fs::path file = dir / "words.sim";
    {
        sim::SimSession session(Options("played", 7, "2026-12-21T10:00:00+05:30"));
        pref::MUSIC_VOLUME.set(session.prefs(), 0.1f);
        std::string error;
        auto r = InputRecorder::open(file, error);
        ASSERT_TRUE(r) << error;
        r->begin(42, session.world().services().get<WallClock>(), session.prefs(), 800, 600,
                 "Sandbox");
        r->text("say \"hi\"\\ #1\tnow\n");
        r->text_edit(TextEdit::Backspace);
        r->frame(0.1);
        r->frame(0.1);
        r->frame(0.2);
        r->touch_move(-1, 0.1f, 719.75f);
        r->frame(0.2);
        r->finish();
    }
    const auto lines = Lines(file);
    auto words_of = [&](const std::string& first) {
        for (const auto& l : lines) {
            std::string err;
            auto w = sim::split_command(l, err);
            if (w && !w->empty() && (*w)[0] == first) return *w;
        }
        return std::vector<std::string>{};
    };
    using W = std::vector<std::string>;
    EXPECT_EQ(words_of("seed"), (W{"seed", "42"}));
    EXPECT_EQ(words_of("clock"), (W{"clock", "set", "2026-12-21T10:00:00.0000000+05:30"}));
    EXPECT_EQ(words_of("screen"), (W{"screen", "800", "600"}));
    EXPECT_EQ(words_of("type"), (W{"type", "say \"hi\"\\ #1\tnow\n"}));
    EXPECT_EQ(words_of("edit"), (W{"edit", "backspace"}));
    EXPECT_EQ(words_of("touch"), (W{"touch", "move", "-1", "0.10000000149011612", "719.75"}));
    // The float reads back as the same float.
    const W pref = words_of("pref");
    ASSERT_EQ(pref.size(), 5u);
    EXPECT_EQ(std::stof(pref[4]), 0.1f);
    // Frames: 2 of 0.1, then 0.2 until the touch, then one more; no quit line.
    std::vector<std::string> frames;
    for (const auto& l : lines) {
        if (l.rfind("frames", 0) == 0) frames.push_back(l);
    }
    EXPECT_EQ(frames, (W{"frames 2 0.1", "frames 1 0.2", "frames 1 0.2"}));
    EXPECT_EQ(lines.back(), "frames 1 0.2");
}

TEST_F(RecordReplayTest, AnUnwritableRecordingIsRefusedAtOnce) {
    std::string error;
    EXPECT_FALSE(InputRecorder::open(dir / "no-such-folder" / "x.sim", error));
    EXPECT_NE(error.find("cannot write the recording"), std::string::npos) << error;
}

}  // namespace
}  // namespace manja::app
