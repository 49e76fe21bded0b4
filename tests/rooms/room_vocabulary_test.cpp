// The room flows' small pieces: offline names, room codes, the offline opponent, player names,
// the shown texts and the room-code share text.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"
#include "rooms/player_name.hpp"
#include "rooms/room_names.hpp"
#include "rooms/room_texts.hpp"
#include "rooms/share_room_code.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::rooms {
namespace {

// Random is built from a fixed number here and in the tests below, and the sizes of 300 draws are
// gathered so that the last two checks can look at the spread, not at one draw.
TEST(RoomNames, OfflineNamesAreOneToFiveDistinctNamesOfThePool) {
    Random random(1);
    std::set<std::size_t> sizes;
    for (int run = 0; run < 300; ++run) {
        const auto names = randomRoomNamesGenerate(random);
        sizes.insert(names.size());
        // A repeated name would collapse in the set and leave it smaller than the list, so equal
        // sizes mean that the names are distinct.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
        for (const auto& n : names)
            EXPECT_NE(std::find(roomNameRandomList.begin(), roomNameRandomList.end(), n),
                      roomNameRandomList.end());
    }
    EXPECT_TRUE(sizes.contains(5));
    EXPECT_TRUE(sizes.contains(4));  // the draws repeat now and then
}

TEST(RoomNames, CodesCoverTheWholeFourDigitRangeUniformly) {
    Random random(2);
    // low starts above and high below the four-digit range, so the first code drawn replaces both.
    int low = 10000, high = 0, below_5500 = 0;
    constexpr int kDraws = 90000;
    for (int i = 0; i < kDraws; ++i) {
        const int c = draw_room_code(random);
        low = std::min(low, c);
        high = std::max(high, c);
        // 5500 splits 1000 to 9999 in half: 4500 codes lie below it and 4500 from it upwards, so a
        // uniform draw falls below it half the time.
        if (c < 5500) ++below_5500;
    }
    // With 90000 draws over 9000 codes each code is expected about ten times, so both ends of the
    // range should turn up.
    EXPECT_EQ(low, 1000);
    EXPECT_EQ(high, 9999);
    // The tolerance of 0.01 is 900 draws, about six standard deviations of 150 draws each, so
    // chance alone hardly breaks it.
    EXPECT_NEAR(below_5500 / double(kDraws), 0.5, 0.01);
    const std::string name = automatic_room_name(random);
    // A search from the back limited to position 0 can match only at the start, so this is a
    // prefix test.
    EXPECT_EQ(name.rfind("Room ", 0), 0u);
    // "Room " takes five characters, which leaves four for the code, as in "Room 4821".
    EXPECT_EQ(name.size(), 9u);
}

TEST(RoomNames, TheOfflineOpponentIsOfTheOtherRegionalMode) {
    Random random(3);
    for (int i = 0; i < 200; ++i) {
        for (const int mode : {1, 2}) {
            const OfflineOpponent o = draw_offline_opponent(random, mode);
            // Mode 1 must give a name of the Pakistan list with country index 1, mode 2 a name of
            // the India list with country index 0.
            const auto& pool = mode == 1 ? playerNameRandomListPakistan : playerNameRandomListIndia;
            EXPECT_NE(std::find(pool.begin(), pool.end(), o.name), pool.end()) << o.name;
            EXPECT_EQ(o.country_index, mode == 1 ? 1 : 0);
            EXPECT_GE(o.avtar_index, 0);
            EXPECT_LE(o.avtar_index, 3);
        }
    }
}

// The limit is 16 characters: the alphabet stops at P, and the markup stops inside its closing
// tag. Tabs and line breaks go even from the middle of a name.
TEST(PlayerName, IsTrimmedCutToLengthAndNeverOnlySpaces) {
    struct Case {
        const char* typed;
        const char* cleaned;
    };
    const Case cases[] = {
        {"Asha", "Asha"},
        {"  Asha  ", "Asha"},
        {"     ", ""},
        {"", ""},
        {"A\tsh\na", "Asha"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
        {"ÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇ", "ÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇ"},    // characters, not bytes
        {"<color=red>X</color>", "<color=red>X</co"},  // kept as typed; shown as text
        {"Ab\xC3", "Ab"},                              // a cut-off character
    };
    for (const Case& c : cases) EXPECT_EQ(clean_player_name(c.typed), c.cleaned) << c.typed;
}

// Index 0 gives the English text and index 1 the Portuguese one. The double spaces around the
// number belong to the expected text.
TEST(RoomTexts, CountdownAndWaitTexts) {
    EXPECT_EQ(start_countdown_text(0, 3),
              "GAME WILL START IN  <color=yellow><size=50>3</size></color>  SECONDS");
    EXPECT_EQ(start_countdown_text(1, 2),
              "O JOGO COMEÇARÁ  <color=yellow><size=50>2</size></color>  SEGUNDOS");
    EXPECT_EQ(wait_for_text(19), "Wait For : 19<size=40>sec</size>");
    EXPECT_EQ(kInvalidDetail.in(0), "PLEASE ENTER VALID DETAIL.");
    EXPECT_EQ(kInvalidDetail.in(1), "POR FAVOR, INSIRA DETALHE VÁLIDO.");
    EXPECT_EQ(kChallengeExpired.in(1), "O desafio do seu amigo expirou!");
}

TEST(ShareRoomCode, SendsTheCodeOnScreenWithTheStorePage) {
    support::HeadlessWorld headless;
    World& world = headless.world;
    device::RecordingDevice& device = headless.device;
    device.set_product_name("Manja");
    device.set_package_identifier("org.manja.game");
    GameObject& o = world.create("Room_Code_Display");
    auto& code = o.add_component<ui::Text>();
    auto& share = o.add_component<Share_Room_Code>();
    share.Room_Code_TXT = &code;
    world.step_frame(1.0 / 60);
    // Before any room: whatever the code shows, here nothing.
    EXPECT_EQ(share.share_text(),
              "Join me in Manja. My PRIVATE ROOM CODE is :  \n\nDownload Manja from: "
              "https://play.google.com/store/apps/details?id=org.manja.game ");
    code.set_text("4821");
    share.shareApp_With_RoomCode();
    // A single recorded call shows that share_text() above only built the text and sent nothing.
    // The assertion also guards the indexing below.
    ASSERT_EQ(device.calls().size(), 1u);
    EXPECT_EQ(device.calls()[0].name, "share_text");
    EXPECT_EQ(device.calls()[0].args[1],
              "Join me in Manja. My PRIVATE ROOM CODE is :  4821\n\nDownload Manja from: "
              "https://play.google.com/store/apps/details?id=org.manja.game ");
}

}  // namespace
}  // namespace manja::rooms
