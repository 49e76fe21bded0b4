// Telling the player once that progress cannot be saved, in their language; the game goes on.

#include "state/save_problem_notice.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::state {
namespace {

namespace fs = std::filesystem;

// Each test works in its own temp folder, named from the process id and the running test's name,
// so tests in parallel processes do not touch each other's files.
class SaveProblemNoticeTest : public ::testing::Test {
  protected:
    SaveProblemNoticeTest()
        : dir_(fs::temp_directory_path() /
               ("manja-notice-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        log::silence(true);
        fs::create_directories(dir_);
    }
    ~SaveProblemNoticeTest() override {
        fs::remove_all(dir_);
        log::silence(false);
    }
    // A plain file where the data folder should be: no account, root included, can write there.
    fs::path BlockedFolder() {
        // The stream is a temporary that closes at the end of this statement, so the file is on
        // disk before a path below it is handed out.
        std::ofstream(dir_ / "blocker") << "not a folder";
        return dir_ / "blocker" / "data";
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& c : device_.calls()) {
            if (c.name == "toast") out.push_back(c.args.at(0));
        }
        return out;
    }

    fs::path dir_;
    device::RecordingDevice device_;
};

TEST_F(SaveProblemNoticeTest, AFolderThatCannotBeWrittenIsToldOnceInThePlayersLanguage) {
    struct Case {
        int language;
        const char* says;
    };
    for (const Case& c : {Case{0, "Progress cannot be saved"}, Case{1, "não pode ser salvo"}}) {
        SCOPED_TRACE(c.language);
        // Both languages share one device, so the first round's toast must be cleared or the
        // second round would count two.
        device_.clear();
        prefs::PrefStore store = prefs::PrefStore::open(BlockedFolder() / "prefs.txt");
        // The language is in the store before the notice is built and the folder checked, so
        // whichever step tells the player can already read it.
        pref::SELECTED_LANGUAGE.set(store, c.language);
        SaveProblemNotice notice(store, device_);
        notice.check_folder();
        pref::TOTAL_COIN.set(store, 900);
        // These failures come after the folder check, which has met the same blocked path, and
        // still only one toast may result.
        EXPECT_FALSE(store.save());
        EXPECT_FALSE(store.save());
        const auto toasts = Toasts();
        ASSERT_EQ(toasts.size(), 1u) << "once, not at every failed save";
        EXPECT_NE(toasts[0].find(c.says), std::string::npos) << toasts[0];
        EXPECT_EQ(pref::TOTAL_COIN.get(store), 900) << "the game goes on with what it has";
        fs::remove(dir_ / "blocker");
    }
}

TEST_F(SaveProblemNoticeTest, AWritableFolderSaysNothingAndLeavesNoProbeBehind) {
    prefs::PrefStore store = prefs::PrefStore::open(dir_ / "data" / "prefs.txt");
    SaveProblemNotice notice(store, device_);
    notice.check_folder();
    EXPECT_TRUE(Toasts().empty());
    // is_empty throws on a path that does not exist, so this check has to stop the test first.
    // Nothing calls save() here, so the folder must not hold a preference file either.
    ASSERT_TRUE(fs::exists(dir_ / "data"));
    EXPECT_TRUE(fs::is_empty(dir_ / "data"));
}

TEST_F(SaveProblemNoticeTest, ASaveThatFailsLaterIsToldAtThatSave) {
    const fs::path data = dir_ / "data";
    prefs::PrefStore store = prefs::PrefStore::open(data / "prefs.txt");
    SaveProblemNotice notice(store, device_);
    notice.check_folder();
    pref::TOTAL_COIN.set(store, 1);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(Toasts().empty());

    // The folder goes away and a file takes its name (a full or unplugged disk does the like).
    fs::remove_all(data);
    // The folder had to be removed first, since an ofstream cannot open a path that is a
    // directory.
    std::ofstream(data) << "in the way";
    pref::TOTAL_COIN.set(store, 2);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    EXPECT_EQ(Toasts().size(), 1u);
    EXPECT_TRUE(notice.told());
}

}  // namespace
}  // namespace manja::state
