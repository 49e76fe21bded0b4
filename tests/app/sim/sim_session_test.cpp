/*
 * Feeds command lines to a SimSession inside the test process and compares the JSON answers it
 * collects. Each session is built from options that name a temporary data folder, a fixed clock
 * and a fixed seed, so results repeat, and preferences pass from one session to the next through
 * that folder. Lines that succeed without a result add no answer, so an index into the answers
 * counts queries and errors, not script lines. The last two tests need no session: they call the
 * line splitter and the option parser directly.
 */
#include "app/manja-sim/sim_session.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/manja-sim/command_line.hpp"
#include "app/manja-sim/sim_options.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"

namespace manja::sim {
namespace {

namespace fs = std::filesystem;

class SimTest : public testing::Test {
  protected:
    SimTest() {
        dir = fs::temp_directory_path() /
              ("manja-sim-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    // Runs after the test body has ended, so sessions local to the test are already destroyed when
    // their folder goes.
    ~SimTest() override { fs::remove_all(dir); }

    SimOptions Options() const {
        SimOptions o;
        o.data_dir = dir.string();
        // A fixed clock and seed keep time and randomness the same on every run of the tests.
        o.clock = "2026-12-21T10:00:00";
        o.seed = 7;
        return o;
    }

    // Runs the lines and returns every answer.
    static std::vector<std::string> Run(SimSession& s, const std::vector<std::string>& lines) {
        // One list gathers the answers of all the lines in order. A silent line leaves no gap, so
        // tests check the size before they index.
        std::vector<std::string> out;
        for (const auto& l : lines) s.run(l, out);
        return out;
    }

    fs::path dir;
};

TEST_F(SimTest, PlaysTheSandboxFromAScript) {
    SimSession s(Options());
    const auto out = Run(s, {
                                "load Sandbox",
                                "frames 1",
                                "scene",
                                "find Crate",
                                "wait 3",  // the beacon starts a frame after the load
                                "get SandboxCrate.landed",
                                "get SandboxString.crossings",
                                "get SandboxBeacon.blinks",
                                "text HUD_TXT",
                                "list SandboxCrate",
                            });
    // Ten lines, seven answers: load, frames and wait say nothing.
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0], R"({"scene": "Sandbox"})");
    EXPECT_EQ(
        out[1].rfind(R"({"find": "Crate", "exists": true, "active": true, "position": [3, )", 0),
        0u)
        << out[1];
    EXPECT_EQ(out[2], R"({"get": "SandboxCrate.landed", "value": true})");
    EXPECT_EQ(out[3], R"({"get": "SandboxString.crossings", "value": 1})");
    EXPECT_EQ(out[4], R"({"get": "SandboxBeacon.blinks", "value": 5})");
    EXPECT_EQ(out[5], R"({"text": "HUD_TXT", "value": "Blinks 5  Crossings 1  Crate landed"})");
    EXPECT_EQ(out[6], R"({"list": "SandboxCrate", "objects": ["Crate"]})");
    EXPECT_EQ(s.error_count(), 0);
}

TEST_F(SimTest, ClickPressesOnlyActiveButtons) {
    SimSession s(Options());
    // After the same three seconds the test above finds the crate landed, so the false read here
    // is the work of the click on Drop_BTN.
    auto out = Run(s, {"load Sandbox", "wait 3", "click Drop_BTN", "frames 1",
                       "get SandboxCrate.landed", "click HUD_TXT", "click Nowhere"});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], R"({"get": "SandboxCrate.landed", "value": false})");
    // HUD_TXT exists but has no button, while Nowhere does not exist at all. The two mistakes get
    // different messages.
    EXPECT_EQ(out[1], R"({"error": "no button on HUD_TXT"})");
    EXPECT_EQ(out[2], R"({"error": "no object named Nowhere"})");
}

TEST_F(SimTest, PrefsAreTypedAndSavedOnQuit) {
    {
        // The inner block destroys this session before the second one opens the same folder, so
        // the values read there must come from the disk.
        SimSession s(Options());
        const auto out =
            Run(s, {"pref get TOTAL_COIN", "pref set int TOTAL_COIN 500",
                    "pref set float MUSIC_VOLUME 0.5",
                    R"(pref set string MAIN_Player_NAME "Ravi Kumar")", "pref get TOTAL_COIN",
                    "pref set int TOTAL_COIN lots", "app quit"});
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0], R"({"pref": "TOTAL_COIN", "absent": true})");
        EXPECT_EQ(out[1], R"({"pref": "TOTAL_COIN", "type": "int", "value": 500})");
        // The refused value must not touch the stored one: the second session still reads 500.
        EXPECT_EQ(out[2], R"({"error": "not an int: lots"})");
        EXPECT_TRUE(s.quit_requested());
    }
    SimSession again(Options());
    const auto out = Run(again, {"prefs"});
    ASSERT_EQ(out.size(), 1u);
    // The keys come back in alphabetical order, not the order in which they were set.
    EXPECT_EQ(out[0],
              R"({"prefs": [{"key": "MAIN_Player_NAME", "type": "string", "value": "Ravi Kumar"}, )"
              R"({"key": "MUSIC_VOLUME", "type": "float", "value": 0.5}, )"
              R"({"key": "TOTAL_COIN", "type": "int", "value": 500}]})");
}

// A script's mistyped key or wrong type is still written, and said on the log.
TEST_F(SimTest, PrefsTheTableDisagreesWithAreWrittenAndReported) {
    SimSession s(Options());
    // Capture belongs to the log, not to the session, so it is switched on here and off again
    // below. The first take throws away lines already held, leaving those of this script.
    log::set_capture(true);
    log::take_captured();
    // The first key is unknown and the second has the wrong type. The third is accepted without a
    // warning, which is why two lines are expected below, not three.
    const auto out = Run(s, {"pref set int TOTAL_COINS 5", "pref set float TOTAL_COIN 5",
                             "pref set int KITE_2_MODE_1_BUY 1", "pref get TOTAL_COINS"});
    std::string warnings;
    for (const log::Line& line : log::take_captured()) {
        if (line.level == log::Level::Warning) warnings += line.text + "\n";
    }
    // Switched off before the checks, because a failing ASSERT returns from the test at once and
    // would leave capture on for the tests that follow.
    log::set_capture(false);
    EXPECT_EQ(warnings,
              "pref: \"TOTAL_COINS\" is not a preference key of the game\n"
              "pref: \"TOTAL_COIN\" is an int preference, not a float\n");
    // A disagreement with the table is a warning on the log and not an error answer, so the one
    // answer is that of pref get.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], R"({"pref": "TOTAL_COINS", "type": "int", "value": 5})");
}

TEST_F(SimTest, ErrorsAreAnsweredAndTheDriverGoesOn) {
    SimSession s(Options());
    // The first eight lines each fail in a different way. The comment and the empty line are
    // skipped without an answer or an error, which makes nine answers from eleven lines.
    const auto out = Run(s, {"fly away", "load Nowhere", "frames x", "get Nope.field",
                             "key down nokey", "joystick moveSideways down", "clock set yesterday",
                             R"(pref set string K "open)", "# a comment", "", "scene"});
    ASSERT_EQ(out.size(), 9u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(out[i].rfind(R"({"error": )", 0), 0u) << out[i];
    // Still empty: the failed load of Nowhere put no scene in place.
    EXPECT_EQ(out[8], R"({"scene": ""})");
    EXPECT_EQ(s.error_count(), 8);
}

TEST_F(SimTest, InputReachesTheEngineAndLogIsDrained) {
    SimSession s(Options());
    auto out = Run(s, {"load Sandbox", "wait 3", "log", "log"});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0].find(R"({"level": "info", "text": "Crate landed"})"), std::string::npos)
        << out[0];
    EXPECT_NE(out[0].find("Strings crossed"), std::string::npos);
    // The first log command took the lines away, so a second one straight after it finds none.
    EXPECT_EQ(out[1], R"({"log": []})");
    // Keys, touches, swipes and the joystick are accepted without errors.
    out = Run(s, {"key tap up", "touch begin 1 100 200", "touch end 1 100 300", "swipe 10 10 0 200",
                  "joystick JoyPress down", "joystick angle 90", "joystick JoyPress up",
                  "app pause", "app resume"});
    EXPECT_TRUE(out.empty()) << out.front();
}

TEST_F(SimTest, TheWindowsInputFormsReachTheInputOrSayTheirUsage) {
    SimSession s(Options());
    struct Case {
        const char* line;
        const char* error;  // empty: accepted
    };
    // The cases share one session and run in order, so each press or touch that begins is ended by
    // a later row. The wide touch id is 3 * 2^32 + 5, too large for an int. The seed must fit 32
    // unsigned bits: 4294967295 is the largest accepted, and one more is refused.
    const Case cases[] = {
        {"screen 800 600", ""},
        {"screen 0 600", "usage: screen WIDTH HEIGHT"},
        {"mouse move 10 20", ""},
        {"mouse down 0 10 20", ""},
        {"mouse up 0 10 20", ""},
        {"mouse down 5 10 20", "usage: mouse"},
        {"mouse click 0 1 2", "usage: mouse"},
        {"touch begin 12884901893 5 5", ""},  // a window's finger: device and finger folded
        {"touch end 12884901893 5 5", ""},
        {"touch begin 1.5 5 5", "usage: touch"},
        {"edit backspace", ""},
        {"edit undo", "usage: edit"},
        {"release", ""},
        {"release now", "usage: release"},
        {"seed 4294967295", ""},
        {"seed 4294967296", "usage: seed N"},
        {"seed -1", "usage: seed N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto out = Run(s, {c.line});
        // An empty expected text means the line must be accepted in silence. Otherwise a single
        // answer has to contain the usage text.
        if (*c.error == 0) {
            EXPECT_TRUE(out.empty()) << out.front();
        } else {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_NE(out[0].find(c.error), std::string::npos) << out[0];
        }
    }
    // "screen 0 600" came after "screen 800 600" and was refused, so the earlier size must still
    // stand.
    EXPECT_EQ(s.input().screen_width(), 800);
    EXPECT_EQ(s.input().screen_height(), 600);
}

TEST(CommandLine, SplitsQuotedWordsAndComments) {
    std::string err;
    // Inside quotes a backslash keeps the next quote as part of the word and spaces do not split.
    // The # outside the quotes ends the line, so "note" is not a word.
    const auto w = split_command(R"(pref set string NAME "Zé \"o\" rei" # note)", err);
    ASSERT_TRUE(w);
    EXPECT_EQ(*w, (std::vector<std::string>{"pref", "set", "string", "NAME", "Zé \"o\" rei"}));
    EXPECT_FALSE(split_command(R"(say "unclosed)", err));
    EXPECT_EQ(err, "unterminated quote");
}

TEST(SimOptionsTest, ParsesFlagsAndRejectsBadOnes) {
    std::string err;
    // The word with no flag in front of it becomes the script's path.
    const auto o = parse_options(
        {"--data", "d", "--seed", "9", "--clock", "2026-01-01T00:00", "--strict", "script.sim"},
        err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->data_dir, "d");
    EXPECT_EQ(o->seed, 9u);
    EXPECT_TRUE(o->strict);
    EXPECT_EQ(o->script, "script.sim");
    // Three kinds of refusal: a value that is not a number, an unknown flag, and a flag whose
    // value is missing.
    EXPECT_FALSE(parse_options({"--seed", "many"}, err));
    EXPECT_FALSE(parse_options({"--frobnicate"}, err));
    EXPECT_FALSE(parse_options({"--data"}, err));
}

}  // namespace
}  // namespace manja::sim
