// The manja-sim program itself: options, standard input, JSON lines out, exit status.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

struct SimRun {
    std::string out;
    // Stays -1 when the command did not exit normally, which no real exit status can equal.
    int status = -1;
};

// popen gives a pipe in one direction, so the input goes through a temporary file and the pipe
// carries the output back. The arguments reach the shell unquoted. Standard error is dropped,
// which leaves r.out as exactly what was written to standard output.
SimRun run_sim(const std::string& args, const std::string& input) {
    const fs::path in =
        fs::temp_directory_path() / ("sim-in-" + std::to_string(std::random_device{}()));
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before the shell opens it.
    std::ofstream(in) << input;
    const std::string cmd =
        std::string(MANJA_SIM_BINARY) + " " + args + " < " + in.string() + " 2>/dev/null";
    SimRun r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose returns a wait status, not an exit code, so it has to be unpacked. It comes after the
    // read loop has met end of file, when no output is left to lose.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    fs::remove(in);
    return r;
}

class SimBinary : public testing::Test {
  protected:
    SimBinary() {
        // The folder is named but not created here. Each run within a test gets the same path, so
        // what one run stores the next one finds.
        data = fs::temp_directory_path() / ("sim-data-" + std::to_string(std::random_device{}()));
    }
    ~SimBinary() override { fs::remove_all(data); }
    std::string Args(const std::string& extra = "") const {
        return "--data " + data.string() + " --seed 3 --clock 2026-12-21T08:00:00 " + extra;
    }
    fs::path data;
};

TEST_F(SimBinary, AnswersEachQueryWithOneJsonLine) {
    // Five lines go in and two come out: load, frames and pref set succeed silently.
    const SimRun r = run_sim(
        Args(), "load Sandbox\nframes 2\nscene\npref set int TOTAL_COIN 5\npref get TOTAL_COIN\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "{\"scene\": \"Sandbox\"}\n"
              "{\"pref\": \"TOTAL_COIN\", \"type\": \"int\", \"value\": 5}\n");
}

TEST_F(SimBinary, StrictFailsAtTheEndButRunsEveryLine) {
    const SimRun lenient = run_sim(Args(), "bogus\nscene\n");
    EXPECT_EQ(lenient.status, 0);
    // The script is the same as in the lenient run, so the status of 1 comes from the flag alone.
    // The scene answer after the error shows that the run was not cut short.
    const SimRun strict = run_sim(Args("--strict"), "bogus\nscene\n");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out,
              "{\"error\": \"unknown command bogus (see --help)\"}\n{\"scene\": \"\"}\n");
}

TEST_F(SimBinary, StoreSurvivesBetweenRunsAndHelpListsCommands) {
    // The two runs are separate processes that share nothing but the data folder. This script has
    // no "app quit", so reaching the end of the input must be enough to save the store.
    run_sim(Args(), "pref set string MAIN_Player_NAME Asha\n");
    const SimRun r = run_sim(Args(), "pref get MAIN_Player_NAME\n");
    EXPECT_EQ(r.out,
              "{\"pref\": \"MAIN_Player_NAME\", \"type\": \"string\", \"value\": \"Asha\"}\n");
    const SimRun help = run_sim("--help", "");
    EXPECT_EQ(help.status, 0);
    for (const char* cmd :
         {"load SCENE", "pref get KEY", "swipe X Y DX DY", "joystick angle DEG", "clock set"}) {
        EXPECT_NE(help.out.find(cmd), std::string::npos) << cmd;
    }
    // Bad options exit with 2, apart from the 1 that --strict gives for script errors. The last
    // case has a port above 65535.
    EXPECT_EQ(run_sim("--seed nine", "").status, 2);
    EXPECT_EQ(run_sim("--clock garbage", "").status, 2) << "refused like the other bad options";
    EXPECT_EQ(run_sim("--server host:99999", "").status, 2);
}

}  // namespace
