// The store on disk: exact round trips, damaged files kept aside, failed saves, killed saves.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/prefs/atomic_write.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/prefs/pref_text_format.hpp"

namespace manja::prefs {
namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for one test and deletes it with everything inside when the test ends, also
// when a failed ASSERT ends it early.
class TempDir {
  public:
    TempDir() {
        // The folder name joins three parts: the process id keeps parallel runs apart, the clock
        // keeps a reused id apart from an earlier run, and this counter separates two folders made
        // within one clock tick.
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ =
            fs::temp_directory_path() / ("manja-prefs-test-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(stamp) + "-" + std::to_string(counter++));
        fs::create_directories(path_);
    }
    // Two copies would own the same folder, and the first to go would delete it under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        // The calls below take an error code instead of throwing, since an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        // Some tests take away the write permission of the folder. Without it the files inside
        // could not be deleted, so it is given back first.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so callers who care check that it exists.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is closed on return, so the whole content is in place before the caller opens the
// file again.
void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lists the kept copies of damaged files by name prefix. They are sorted because a directory is
// iterated in no particular order.
std::vector<fs::path> moved_aside_files(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with("prefs.txt.corrupt-")) {
            found.push_back(e.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The prefix covers both the plain name and the one with a process id and a number behind it.
std::vector<fs::path> temp_files(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with("prefs.txt.tmp")) found.push_back(e.path());
    }
    return found;
}

::testing::AssertionResult same_entries(const std::vector<PrefEntry>& got,
                                        const std::vector<PrefEntry>& want) {
    // The entries are compared in order, so both lists must be sorted by key. Checking the size
    // first keeps want[i] within range.
    if (got.size() != want.size()) {
        return ::testing::AssertionFailure() << got.size() << " entries, expected " << want.size();
    }
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Plain == on floats would not do: a NaN never equals itself, and -0.0 equals 0.0, while a
        // round trip has to keep both as they are.
        if (got[i].key != want[i].key || !same_value(got[i].value, want[i].value)) {
            return ::testing::AssertionFailure()
                   << "entry " << i << " differs (key \"" << got[i].key << "\", expected \""
                   << want[i].key << "\")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Brings a hand-written list into the key order in which the store is expected to return its
// entries.
std::vector<PrefEntry> sorted(std::vector<PrefEntry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

void fill(PrefStore& store, const std::vector<PrefEntry>& entries) {
    // Keys from an earlier fill would otherwise stay. After the switch from one full state to
    // another, the ONLY_ keys of both would be in the store.
    store.delete_all();
    for (const PrefEntry& e : entries) store.set(e.key, e.value);
}

class PrefFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Error lines are expected in many of these tests, so they are captured for checking and
        // kept out of the test output.
        log::silence(true);
        log::set_capture(true);
    }
    void TearDown() override {
        log::set_capture(false);
        log::silence(false);
    }

    // Taking the captured lines also empties the capture, so each call gives only the errors since
    // the last one. Lines of other levels are dropped along the way.
    std::vector<std::string> logged_errors() {
        std::vector<std::string> errors;
        for (const log::Line& line : log::take_captured()) {
            if (line.level == log::Level::Error) errors.push_back(line.text);
        }
        return errors;
    }

    // The damaged file is gone from its place, kept whole under a new name, and one error line
    // names both paths.
    void expect_moved_aside(const fs::path& dir, const std::string& original) {
        // The caller must have opened the store just before, with no save since: a save would put
        // a new file in this place. Nor may an earlier error still be waiting in the capture.
        const fs::path file = dir / "prefs.txt";
        EXPECT_FALSE(fs::exists(file));
        const auto aside = moved_aside_files(dir);
        // A failed ASSERT leaves only this helper, and the calling test goes on. It stops here
        // because the lines below use aside[0].
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                     std::regex(R"(prefs\.txt\.corrupt-\d{8}-\d{6})")))
            << aside[0];
        EXPECT_EQ(read_bytes(aside[0]), original);
        const auto errors = logged_errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
    }

    // Must stay above file_, whose initial value is built from it.
    TempDir dir_;
    fs::path file_ = dir_.path() / "prefs.txt";
};

TEST_F(PrefFileTest, AwkwardValuesRoundTripExactly) {
    // Builds a float from its exact bits, for values that a decimal literal cannot name:
    // 0x007fffff has a zero exponent and all fraction bits set, and 0x7fc12345 is a NaN with extra
    // bits in its fraction.
    const auto f32 = [](std::uint32_t bits) { return std::bit_cast<float>(bits); };
    using L = std::numeric_limits<float>;
    // Many of the strings hold the characters that the format itself uses: quotes, backslashes,
    // newlines, even a text that looks like the rest of an entry followed by the end line. Written
    // without escapes they would break the file. The string with a NUL is given its length, as it
    // would otherwise stop after the first letter.
    const std::vector<PrefEntry> awkward = {
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int minus one", std::int32_t{-1}},
        {"float minus zero", -0.0f},
        {"float zero", 0.0f},
        {"float smallest denormal", L::denorm_min()},
        {"float largest denormal", f32(0x007fffff)},
        {"float smallest normal", L::min()},
        {"float max", L::max()},
        {"float lowest", L::lowest()},
        {"float inf", L::infinity()},
        {"float minus inf", -L::infinity()},
        {"float nan", L::quiet_NaN()},
        {"float nan with payload", f32(0x7fc12345)},
        {"float negative nan", f32(0xffc00001)},
        {"float tenth", 0.1f},
        {"float third", 1.0f / 3.0f},
        {"float next after one", std::nextafter(1.0f, 2.0f)},
        {"Name", std::string("Configurações")},
        {"multi\nline\nkey", std::string("line one\nline two\n")},
        {"quotes", std::string("\"quoted\" and 'single'")},
        {"back\\slash", std::string("C:\\saves\\n is not a newline\\")},
        {"tab\tkey", std::string("\t\r\n")},
        {"key with spaces", std::string(" value with  spaces ")},
        {"empty", std::string()},
        {"", std::string("under the empty key")},
        {"kite", std::string("पतंग 🪁 ção")},
        {"nul", std::string("a\0b", 3)},
        {"= int 5", std::string("\" int 5\nend\n")},
        {"EXIT_TIME", std::string("-8585411234567890123")},
        {"long", std::string(100000, 'x')},
    };
    {
        // This store is gone before the file is opened again, so the values checked below can only
        // have come from the disk.
        PrefStore store = PrefStore::open(file_);
        fill(store, awkward);
        ASSERT_TRUE(store.save());
    }
    // A save that went through must not leave its temporary file behind.
    EXPECT_TRUE(temp_files(dir_.path()).empty());
    EXPECT_NE(read_bytes(file_).find("\"Name\" string \"Configurações\"\n"), std::string::npos)
        << "non-ASCII text stays readable in the file";

    const PrefStore reopened = PrefStore::open(file_);
    // The list above is not in key order, so it is sorted to match. This one comparison covers
    // every value, bit patterns of NaNs included.
    EXPECT_TRUE(same_entries(reopened.entries(), sorted(awkward)));
    EXPECT_FALSE(reopened.has_unsaved_changes());
    EXPECT_EQ(reopened.get_int("int min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.get_string("multi\nline\nkey"), "line one\nline two\n");
    EXPECT_TRUE(logged_errors().empty());
}

TEST_F(PrefFileTest, SaveCreatesTheFolder) {
    // Two levels of folders are missing here, so creating only the last one would not be enough.
    const fs::path nested = dir_.path() / "data" / "manja" / "prefs.txt";
    PrefStore store = PrefStore::open(nested);
    store.set_int("TOTAL_COIN", 500);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PrefStore::open(nested).get_int("TOTAL_COIN"), 500);
}

TEST_F(PrefFileTest, DeleteAllThenSaveLeavesAnEmptyStore) {
    PrefStore store = PrefStore::open(file_);
    store.set_int("TOTAL_COIN", 500);
    store.set_string("Name", "x");
    ASSERT_TRUE(store.save());
    // Emptying the store is itself a change that must reach the disk; if this save were skipped,
    // both old keys would come back on the next open.
    store.delete_all();
    ASSERT_TRUE(store.save());
    const PrefStore reopened = PrefStore::open(file_);
    EXPECT_EQ(reopened.size(), 0u);
    EXPECT_FALSE(reopened.has_key("TOTAL_COIN"));
    EXPECT_TRUE(logged_errors().empty()) << "an empty store is a valid file";
}

TEST_F(PrefFileTest, SaveWritesOnlyWhenSomethingChanged) {
    PrefStore store = PrefStore::open(file_);
    // A save with nothing to write still counts as a success, although no file appears.
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(fs::exists(file_)) << "nothing to save on a first run with no changes";

    store.set_int("LVL_NO", 2);
    ASSERT_TRUE(store.save());
    // Swap the file for a marker: a save that writes would replace it.
    write_bytes(file_, "marker");
    EXPECT_TRUE(store.save());
    // Setting a key to the value it already has is not a change, so the marker must survive this
    // save as well.
    store.set_int("LVL_NO", 2);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(read_bytes(file_), "marker");

    // A real change does write, and the new file takes the place of the marker. The marker is
    // never opened as a store, since it would then be moved aside as damaged.
    store.set_int("LVL_NO", 3);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PrefStore::open(file_).get_int("LVL_NO"), 3);

    // Loading fills the store with values, but these match the file and must not count as changes.
    PrefStore loaded = PrefStore::open(file_);
    write_bytes(file_, "marker");
    EXPECT_TRUE(loaded.save());
    EXPECT_EQ(read_bytes(file_), "marker") << "a freshly loaded store has nothing to save";
}

TEST_F(PrefFileTest, AFileThatIsNoPreferenceFileIsMovedAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The third case is well formed but for its version number. The last shows that a file with no
    // bytes is damaged, not an empty store: even an empty store writes a header. The junk begins
    // with a NUL, hence its explicit length of 8.
    const Case cases[] = {
        {"binary junk", std::string("\x00\x01\xff junk", 8)},
        {"another program's file", "{\"TOTAL_COIN\": 500}\n"},
        {"a newer version's file", "manja-prefs 2\n\"LVL_NO\" int 3\nend\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, because the helper expects to find exactly one kept copy.
        TempDir dir;
        const fs::path file = dir.path() / "prefs.txt";
        write_bytes(file, c.bytes);

        PrefStore store = PrefStore::open(file);
        EXPECT_EQ(store.size(), 0u);
        EXPECT_EQ(store.get_int("LVL_NO"), 0);
        expect_moved_aside(dir.path(), c.bytes);

        // The store must be usable after the damage: this save writes a new file in the old place
        // and leaves the kept copy alone.
        store.set_int("LVL_NO", 1);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(PrefStore::open(file).get_int("LVL_NO"), 1);
        const auto aside = moved_aside_files(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read_bytes(aside[0]), c.bytes) << "the kept copy is never written over";
    }
}

TEST_F(PrefFileTest, OneBadLineKeepsEveryOtherValue) {
    const std::string original =
        "manja-prefs 1\n"
        "\"KITE_4_MODE_1_BUY\" int 1\n"
        "\"LVL_COMPLETED\" int 7\n"
        "\"MAIN_Player_NAME\" string \"Asha\"\n"
        "\"SOUND_VOLUME\" float 0.5x\n"
        "\"TOTAL_COIN\" int 12345\n"
        "end\n";
    write_bytes(file_, original);

    const PrefStore store = PrefStore::open(file_);
    // Five entries less the bad one. TOTAL_COIN comes after it, so reading must go on past a bad
    // line and not stop there.
    EXPECT_EQ(store.size(), 4u);
    EXPECT_EQ(store.get_int("TOTAL_COIN"), 12345);
    EXPECT_EQ(store.get_int("KITE_4_MODE_1_BUY"), 1);
    EXPECT_EQ(store.get_int("LVL_COMPLETED"), 7);
    EXPECT_EQ(store.get_string("MAIN_Player_NAME"), "Asha");
    EXPECT_FALSE(store.has_key("SOUND_VOLUME"));

    // The file as it was is kept beside, and the file itself is whole again at once.
    const auto aside = moved_aside_files(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_bytes(aside[0]), original);
    // Opening has already written the four good values back, so no save is needed, and the store
    // has no unsaved changes.
    EXPECT_TRUE(decode_prefs(read_bytes(file_)).whole());
    EXPECT_FALSE(store.has_unsaved_changes());
    const auto errors = logged_errors();
    ASSERT_EQ(errors.size(), 1u);
    for (const std::string& part : {file_.string(), aside[0].string(),
                                    std::string("line 5 (\"SOUND_VOLUME\"): bad float value"),
                                    std::string("kept the other 4 values")}) {
        EXPECT_NE(errors[0].find(part), std::string::npos) << part << " in " << errors[0];
    }

    // Opened a second time, the repaired file must give no new error and no second copy.
    EXPECT_EQ(PrefStore::open(file_).get_int("TOTAL_COIN"), 12345);
    EXPECT_TRUE(logged_errors().empty()) << "the next start reads a clean file";
    EXPECT_EQ(moved_aside_files(dir_.path()).size(), 1u);
}

TEST_F(PrefFileTest, EveryCutOfAValidFileKeepsOnlyItsWholeLines) {
    // The keys are in sorted order, so the first n entries here are the first n lines after the
    // header. The name has a newline and a two-byte letter, so cuts also fall inside an escape and
    // inside a character.
    const std::vector<PrefEntry> saved = {
        {"FREECOIN_ENABLE_TIME", 250.5f},
        {"LVL_NO", std::int32_t{12}},
        {"Name", std::string("Ana \"A\"\nç")},
        {"TOTAL_COIN", std::int32_t{1234}},
    };
    {
        PrefStore store = PrefStore::open(file_);
        fill(store, saved);
        ASSERT_TRUE(store.save());
    }
    const std::string whole = read_bytes(file_);
    // The loop below treats the last byte as the final newline, so this is checked first.
    ASSERT_EQ(whole.back(), '\n');
    const std::size_t header = whole.find('\n');
    // Dropping only the final newline leaves a complete file; every shorter cut loses the line
    // it falls in and keeps each line before it, never a value cut short.
    for (std::size_t len = 0; len + 1 < whole.size(); ++len) {
        SCOPED_TRACE("cut at " + std::to_string(len));
        const std::string cut = whole.substr(0, len);
        write_bytes(file_, cut);
        const PrefStore store = PrefStore::open(file_);
        // The first newline ends the header and each later one ends an entry. A cut in the middle
        // of the third entry has 3 newlines, so 2 entries are whole.
        const auto newlines = static_cast<std::size_t>(std::count(cut.begin(), cut.end(), '\n'));
        // An entry without its newline does not count: "int 123" may be all that is left of "int
        // 1234".
        const std::size_t whole_lines = newlines == 0 ? 0 : std::min(newlines - 1, saved.size());
        EXPECT_TRUE(same_entries(
            store.entries(), std::vector<PrefEntry>(saved.begin(), saved.begin() + whole_lines)));
        const auto aside = moved_aside_files(dir_.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read_bytes(aside[0]), cut);
        // With the header text complete, the file is written again at once from what was kept,
        // even if that is nothing. Cut inside the header it is only moved aside, and no file
        // remains.
        EXPECT_EQ(fs::exists(file_), len >= header) << "a cut header is no preference file";
        // The next round expects exactly one kept copy, and its captured log should not hold this
        // round's error, so both are cleared.
        for (const fs::path& p : aside) fs::remove(p);
        log::take_captured();
    }
    // The one cut left out of the loop: the end line is there and only its newline is missing, so
    // no value is lost and nothing is moved.
    write_bytes(file_, whole.substr(0, whole.size() - 1));
    EXPECT_EQ(PrefStore::open(file_).get_int("TOTAL_COIN"), 1234);
    EXPECT_TRUE(moved_aside_files(dir_.path()).empty());
}

TEST_F(PrefFileTest, RepeatedDamageKeepsEveryCopy) {
    write_bytes(file_, "first bad file");
    // The store is dropped straight away; opening alone moves the damaged file.
    PrefStore::open(file_);
    write_bytes(file_, "second bad file");
    // The two opens will usually fall within the same second, where a name made from the time
    // alone would be the same for both copies. The second must not replace the first.
    PrefStore::open(file_);
    const auto aside = moved_aside_files(dir_.path());
    ASSERT_EQ(aside.size(), 2u);
    // The contents are sorted, since this test does not rely on which copy gets which name.
    std::vector<std::string> kept = {read_bytes(aside[0]), read_bytes(aside[1])};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file"}));
}

// A process id that no process has now: a child that has been reaped.
pid_t gone_pid() {
    const pid_t child = ::fork();
    // Uses _exit so that the child leaves at once, without running the test program's exit
    // handlers or flushing its buffers a second time.
    if (child == 0) ::_exit(0);
    // Until it is waited for, an ended child stays as a zombie and its id still counts as in use.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(PrefFileTest, TemporaryFilesOfEndedSavesAreRemovedOnOpenAndLiveOnesKept) {
    {
        PrefStore store = PrefStore::open(file_);
        store.set_int("TOTAL_COIN", 700);
        ASSERT_TRUE(store.save());
    }
    // Cut off in the middle of a value. If open ever took a temporary file for the real one,
    // TOTAL_COIN would come out as something other than 700.
    const std::string partial = "manja-prefs 1\n\"TOTAL_COIN\" int 9";
    // This name carries no process id, so there is no owner to look up; it is expected to be
    // removed regardless.
    const fs::path older_build = dir_.path() / "prefs.txt.tmp";
    const fs::path killed = dir_.path() / ("prefs.txt.tmp-" + std::to_string(gone_pid()) + "-3");
    // Another game still running (this test's own parent stands in for it) is mid-save.
    const fs::path running = dir_.path() / ("prefs.txt.tmp-" + std::to_string(::getppid()) + "-1");
    for (const fs::path& p : {older_build, killed, running}) write_bytes(p, partial);

    // For the names with an id, open must tell whether that process still runs: the reaped child's
    // file goes, the parent's stays.
    const PrefStore store = PrefStore::open(file_);
    EXPECT_EQ(store.get_int("TOTAL_COIN"), 700);
    EXPECT_FALSE(fs::exists(older_build));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running)) << "another game's save in progress is not ours to remove";
    EXPECT_TRUE(moved_aside_files(dir_.path()).empty());
    EXPECT_TRUE(logged_errors().empty());
}

TEST_F(PrefFileTest, FailedSaveKeepsValuesAndReportsFalse) {
    // A plain file where the folder should be: no account, root included, can create the folder.
    const fs::path blocker = dir_.path() / "blocker";
    write_bytes(blocker, "not a folder");
    const fs::path file = blocker / "prefs.txt";

    PrefStore store = PrefStore::open(file);
    EXPECT_TRUE(logged_errors().empty()) << "no file yet is not an error";
    store.set_int("TOTAL_COIN", 900);
    store.set_string("Name", "Ana");
    // Starts as true so that the check for false can only pass if save() really returned it.
    bool saved = true;
    EXPECT_NO_THROW(saved = store.save());
    EXPECT_FALSE(saved);
    const auto errors = logged_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_EQ(store.get_int("TOTAL_COIN"), 900);
    EXPECT_EQ(store.get_string("Name"), "Ana");
    // The values must stay marked as unsaved. Otherwise the next save would find nothing to do and
    // report success without writing them.
    EXPECT_TRUE(store.has_unsaved_changes());

    // With the plain file gone, the folder can be created, and the same store saves without
    // anything being set again.
    fs::remove(blocker);
    ASSERT_TRUE(store.save()) << "the next save tries again";
    EXPECT_EQ(PrefStore::open(file).get_string("Name"), "Ana");
}

TEST_F(PrefFileTest, ReadOnlyFolderFailsSaveAndKeepsOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
    {
        PrefStore store = PrefStore::open(file_);
        store.set_int("TOTAL_COIN", 1);
        ASSERT_TRUE(store.save());
    }
    const std::string before = read_bytes(file_);
    // Files in the folder can still be read, but none can be created, renamed or deleted, so the
    // store loads normally and only the save fails.
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    PrefStore store = PrefStore::open(file_);
    store.set_int("TOTAL_COIN", 2);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.get_int("TOTAL_COIN"), 2);
    fs::permissions(dir_.path(), fs::perms::owner_all);
    // The old value 1 must still be there in full: a failed save may not cut or replace the file.
    EXPECT_EQ(read_bytes(file_), before);
}

TEST_F(PrefFileTest, UnreadableFileIsMovedAsideBeforeAnySave) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    const std::string original = "manja-prefs 1\n\"TOTAL_COIN\" int 5000\nend\n";
    write_bytes(file_, original);
    // No access at all to the file, and on the next line no changes to its folder: the first stops
    // the reading, the second stops the moving aside.
    fs::permissions(file_, fs::perms::none);
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);

    // Neither readable nor movable: start empty, say so, and leave it where it is.
    PrefStore store = PrefStore::open(file_);
    EXPECT_EQ(store.size(), 0u);
    const auto errors = logged_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
    store.set_int("TOTAL_COIN", 1);
    // The file still holds 5000 coins that were never read. Saving now would replace them with 1,
    // so the save has to be refused.
    EXPECT_FALSE(store.save());

    fs::permissions(dir_.path(), fs::perms::owner_all);
    fs::permissions(file_, fs::perms::owner_read);
    // The save itself must first move the old file aside and then write the new one; the checks
    // below find both.
    ASSERT_TRUE(store.save()) << "once it can be moved aside, saving goes ahead";
    const auto aside = moved_aside_files(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_bytes(aside[0]), original);
    EXPECT_EQ(PrefStore::open(file_).get_int("TOTAL_COIN"), 1);
}

// Hundreds of keys so a save takes real time, with values and even key sets that differ.
std::vector<PrefEntry> full_state(char tag) {
    // Two tags give states that differ in every value and also in their keys, so a file mixed from
    // both matches neither.
    std::vector<PrefEntry> entries;
    for (int i = 0; i < 400; ++i) {
        const std::string key = "KEY_" + std::to_string(i);
        switch (i % 3) {
            case 0:
                // The tag's character code sets the range: 'A' is 65, so key 3 gets 6500003, while
                // 'B' gives 6600003. Both fit easily in 32 bits.
                entries.push_back({key, std::int32_t{tag * 100000 + i}});
                break;
            case 1:
                entries.push_back({key, static_cast<float>(tag) + static_cast<float>(i) * 0.37f});
                break;
            default:
                // The newline inside the text must be escaped in the file, so a cut or a mix
                // within a string would also show.
                entries.push_back({key, std::string(60, tag) + "\n" + std::to_string(i)});
        }
    }
    for (int i = 0; i < 20; ++i) {
        // These keys exist in one state only, such as ONLY_A_0. Left over from the other state,
        // they would change the number of entries.
        entries.push_back({std::string("ONLY_") + tag + "_" + std::to_string(i), std::int32_t{i}});
    }
    // Sorted so that the result can be compared directly with the entries of a reopened store.
    return sorted(std::move(entries));
}

TEST_F(PrefFileTest, KilledSaveLeavesTheOldOrTheNewFile) {
    const std::vector<PrefEntry> state_a = full_state('A');
    const std::vector<PrefEntry> state_b = full_state('B');

    // Time one save so the kills spread over a few saves whatever the disk.
    auto started = std::chrono::steady_clock::now();
    {
        PrefStore store = PrefStore::open(file_);
        fill(store, state_a);
        ASSERT_TRUE(store.save());
    }
    const auto save_us = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - started)
                             .count();
    // The fixed seed repeats the same draws on each run, though the delays still scale with the
    // measured save time.
    std::mt19937 rng(20240611);
    // The range reaches over about three saves. The floor of 500 microseconds keeps it useful when
    // the timed save was very short.
    std::uniform_int_distribution<long> delay_us(0, std::max<long>(3 * save_us, 500));

    int saw_a = 0;
    int saw_b = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child uses this pipe to say that its first save is done, so the kill comes during
        // later saves and not while the process is still starting.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves A and B in turn until killed; reports once the first save is done.
            ::close(ready[0]);
            // Nobody in the child ever takes the captured lines, so it stops collecting them.
            log::set_capture(false);
            PrefStore store = PrefStore::open(file_);
            bool told = false;
            // Only the kill ends this loop. The child therefore never reaches the rest of the test
            // or the TempDir destructor, which would delete the folder under the parent.
            while (true) {
                fill(store, state_a);
                store.save();
                if (!told) {
                    // One byte is sent once; if the write fails, it is tried again on the next
                    // turn.
                    told = ::write(ready[1], "r", 1) == 1;
                }
                fill(store, state_b);
                store.save();
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // Waits for the child's byte. The parent has closed its own writing end, so if the child
        // dies early the read returns 0 instead of waiting for ever.
        const bool started_ok = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(child, SIGKILL);
        // Waiting also makes sure that the child is gone before the file is looked at.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Checked only after the child has been killed and reaped, so a failure here leaves no
        // process behind that still writes to the folder.
        ASSERT_TRUE(started_ok);
        // The child must have ended by the signal; one that ended by itself was not stopped in its
        // saves, and the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        // Drops what was logged earlier, so that errors found below belong to this open.
        log::take_captured();
        const PrefStore reopened = PrefStore::open(file_);
        // A kill may leave a temporary file behind, but the file under the real name must be
        // whole, so opening it is no cause for an error or for a moved copy.
        EXPECT_TRUE(logged_errors().empty());
        ASSERT_TRUE(moved_aside_files(dir_.path()).empty());
        const std::vector<PrefEntry> got = reopened.entries();
        // Worked out separately, because the file may hold either state depending on where the
        // kill fell.
        const bool is_a = same_entries(got, state_a);
        const bool is_b = same_entries(got, state_b);
        ASSERT_TRUE(is_a || is_b) << "the file is a mix or a partial write";
        saw_a += is_a;
        saw_b += is_b;
    }
    // How the rounds split between the two states depends on timing, so the counts go into the
    // test report and are not checked.
    RecordProperty("rounds_state_a", saw_a);
    RecordProperty("rounds_state_b", saw_b);
}

TEST_F(PrefFileTest, TwoGamesOnOneFolderNeverFailEachOthersSaves) {
    const std::vector<PrefEntry> state_a = full_state('A');
    const std::vector<PrefEntry> state_b = full_state('B');
    constexpr int kSaves = 150;
    // Opens its own store and saves the two states in turn, starting with b, then returns how many
    // saves failed. Since the states differ, each turn has something to write.
    const auto save_many = [&](const std::vector<PrefEntry>& a, const std::vector<PrefEntry>& b) {
        PrefStore store = PrefStore::open(file_);
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) {
            fill(store, i % 2 ? a : b);
            failed += store.save() ? 0 : 1;
        }
        return failed;
    };
    // Forked before either side opens its store, so the two processes share only the folder, as
    // two running games would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports through its exit code alone: 0 if no save failed, 1 otherwise. Leaving
        // by _exit keeps it from running the rest of the test and from deleting the shared folder.
        log::set_capture(false);
        ::_exit(save_many(state_a, state_b) == 0 ? 0 : 1);
    }
    // The arguments are swapped against the child's. With 150 saves the last turn is i = 149, an
    // odd one, so the parent ends on state_b and the child on state_a.
    const int parent_failed = save_many(state_b, state_a);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(parent_failed, 0) << "every save of this game went through";
    // If the child had crashed, its exit code would mean nothing, so a normal exit is required
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "every save of the other game went through";
    EXPECT_TRUE(logged_errors().empty());

    // Whichever process saved last decides which state is found, so both are accepted, but only as
    // a whole.
    const std::vector<PrefEntry> got = PrefStore::open(file_).entries();
    EXPECT_TRUE(same_entries(got, state_a) || same_entries(got, state_b))
        << "the last save is whole, not a mix";
    EXPECT_TRUE(moved_aside_files(dir_.path()).empty());
    // Both processes have finished their saves by now, so any temporary file still here would be
    // one that a save failed to clear.
    EXPECT_TRUE(temp_files(dir_.path()).empty());
}

}  // namespace
}  // namespace manja::prefs
