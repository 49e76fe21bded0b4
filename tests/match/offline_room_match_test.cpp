// A whole offline-room match through the real scene: the score lines, the clock running out
// into the board, win, loss and tie, the recent-results window and the rematch.
#include <gtest/gtest.h>

#include <array>

#include "kite/player_camera.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"
#include "tests/match/offline_room_fixture.hpp"

namespace manja::testing {
namespace {

using kite::Player_Camera;

// Each row gives the final score of a match and what the board must then show. saved is the number
// expected in the first recent-result slot: 1 for a win, 2 for a loss, and 1 again for a tie.
struct BoardCase {
    const char* name;
    int cuts;       // kites the player cuts
    int cut_times;  // times the opponent cuts the player's kite
    const char* side1;
    const char* side2;
    int saved;
};

// gtest finds this overload by the argument's type and prints the row's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineRoomBoardTest : public OfflineRoomTest,
                             public ::testing::WithParamInterface<BoardCase> {};

TEST_P(OfflineRoomBoardTest, TheClockRunsOutIntoTheBoard) {
    const BoardCase& c = GetParam();
    EnterRoom();
    EXPECT_EQ(pref::ONLINE_MODE.get(prefs_), 0);
    EXPECT_EQ(pref::OFFLINE_ROOM_JOIN.get(prefs_), 1);
    // Compared with timeCount rather than with a fixed number, so the check holds however many
    // frames EnterRoom has already run on the room's 120 s.
    EXPECT_FLOAT_EQ(Playarea::timeLeft, 120 - Playarea::timeCount);
    EXPECT_EQ(Playarea::Instance->LVL_MODE_KITE_LIFE, 100);

    // The two scores are made differently: the opponent's grows by one with each lost kite, while
    // the player's count is written straight into its static below. With 100 lives the losses
    // cannot end the match early.
    for (int i = 0; i < c.cut_times; ++i) LoseKite();
    EXPECT_EQ(Player_Camera::Offline_AI_score, c.cut_times);
    Player_Camera::TotalKite_Cutting = c.cuts;
    // Just over a second, because the score line changes its form then, from " Rohit_K - 0" to "
    // Rohit_K : n".
    Seconds(1.1);
    EXPECT_EQ(Text("Score1_TXT"), " Rohit_K : " + std::to_string(c.cut_times));
    EXPECT_FALSE(Shown("LVL_Failed_Can_QuickMode"));

    PlayToTheBoard();
    // Fatal on purpose: if the board did not come up, the texts and pictures read below would mean
    // nothing.
    ASSERT_TRUE(Shown("LVL_Failed_Can_QuickMode"));
    EXPECT_EQ(Text("Side1_Status_TXT"), c.side1);
    EXPECT_EQ(Text("Side2_Status_TXT"), c.side2);
    EXPECT_EQ(Text("Side1_KiteCut_TXT"), std::to_string(c.cuts));
    EXPECT_EQ(Text("Side1_Coin_TXT"), std::to_string(c.cuts * 10));
    EXPECT_EQ(Text("Side2_KiteCut_TXT"), std::to_string(c.cut_times));
    EXPECT_EQ(Text("Side1_Name_TXT"), "Asha");
    EXPECT_EQ(Text("Side2_Name_TXT"), "Rohit_K");

    // The comparison for first is strict, so it is false on a tie and the checks below have to
    // bring tie in themselves. At 3 to 3 ScorePart1 gives false || true and ScorePart2 gives
    // !false, so both parts show, while both winner pictures stay hidden.
    const bool tie = c.cuts == c.cut_times;
    const bool first = c.cuts > c.cut_times;
    EXPECT_EQ(Shown("Tie_Img"), tie);
    EXPECT_EQ(Shown("ScorePart1"), first || tie);
    EXPECT_EQ(Shown("ScorePart2"), !first);
    EXPECT_EQ(Shown("Side1_Winner_Img"), first && !tie);
    EXPECT_EQ(Shown("Side2_Winner_Img"), !first && !tie);
    // Winners wear the gold medal.
    const auto* medal1 = Object("Side1_Medal").get_component<ui::Image>();
    const auto* medal2 = Object("Side2_Medal").get_component<ui::Image>();
    // Compares which sprite is used, not how it looks. A tie puts gold on both sides; for a loser
    // the check only demands that the medal is not the gold one.
    EXPECT_EQ(medal1->sprite == Room().Medal_Image[0], first || tie);
    EXPECT_EQ(medal2->sprite == Room().Medal_Image[0], !first || tie);
    // The avatars: the player's stored one (from 1), the opponent's (from 0).
    EXPECT_EQ(Object("Side1_Avatar").get_component<ui::Image>()->sprite, Room().All_Avtar_Image[0]);
    EXPECT_EQ(Object("Side2_Avatar").get_component<ui::Image>()->sprite, Room().All_Avtar_Image[2]);

    EXPECT_EQ(pref::MATCH_RESULT(1).get(prefs_), c.saved);
    // The total equals this match's pay alone, ten coins a cut, so the test relies on starting
    // with no coins: 3 cuts leave 30.
    EXPECT_EQ(pref::TOTAL_COIN.get(prefs_), c.cuts * 10);
    EXPECT_TRUE(Shown("PlayAgain_Button"));
    EXPECT_TRUE(Shown("PlayWithOther_Button"));

    // One result per match, however long the board stays.
    Seconds(3);
    // A second save would go into the next free slot, so slot 2 still holding 0 shows that the
    // result was written once.
    EXPECT_EQ(pref::MATCH_RESULT(2).get(prefs_), 0);
}

INSTANTIATE_TEST_SUITE_P(Results, OfflineRoomBoardTest,
                         ::testing::Values(BoardCase{"Win", 3, 1, "Winner", "Loser", 1},
                                           BoardCase{"Loss", 2, 4, "Loser", "Winner", 2},
                                           BoardCase{"Tie", 3, 3, "Tie", "Tie", 1},
                                           BoardCase{"NothingCut", 0, 0, "Tie", "Tie", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The twelve-character name is cut to its first ten, "Abhimanyu_", and a dot once the line takes
// its later form. The opening line and the board keep the whole name.
TEST_F(OfflineRoomTest, ScoreLinesShortenTheNameAfterTheFirstSecond) {
    pref::MAIN_Player_NAME.set(prefs_, "Abhimanyu_Kr");  // 12 characters
    EnterRoom();
    EXPECT_EQ(Text("Score_TXT"), " Abhimanyu_Kr - 0");
    EXPECT_EQ(Text("Score1_TXT"), " Rohit_K - 0");
    Player_Camera::TotalKite_Cutting = 2;
    Seconds(1.1);
    EXPECT_EQ(Text("Score_TXT"), " Abhimanyu_. : 2");
    PlayToTheBoard();
    EXPECT_EQ(Text("Side1_Name_TXT"), "Abhimanyu_Kr");
}

// With rich text on, "<size=200>" would be read as a tag and swallowed, so the test looks at the
// flag of both labels that carry the name.
TEST_F(OfflineRoomTest, ANameIsShownAsTypedNeverAsMarkup) {
    pref::MAIN_Player_NAME.set(prefs_, "<size=200>X");
    EnterRoom();
    EXPECT_FALSE(Object("Score_TXT").get_component<ui::Text>()->rich_text);
    PlayToTheBoard();
    EXPECT_FALSE(Object("Side1_Name_TXT").get_component<ui::Text>()->rich_text);
}

// Both stored numbers lie outside their ranges: the player's count from 1, so 0 is below it, and
// 99 is past the opponent's pictures. Each side must fall back to picture 0.
TEST_F(OfflineRoomTest, AnAvatarNeverChosenShowsTheFirstNotAnEmptyPicture) {
    pref::Selected_Avtar_ID.set(prefs_, 0);
    pref::OFFLINE_AI_AVTAR_ID.set(prefs_, 99);
    EnterRoom();
    PlayToTheBoard();
    for (const char* side : {"Side1_Avatar", "Side2_Avatar"}) {
        EXPECT_EQ(Object(side).get_component<ui::Image>()->sprite, Room().All_Avtar_Image[0])
            << side;
    }
}

// before and after are the five stored results, oldest first, with 0 for a slot not yet used.
struct WindowCase {
    const char* name;
    std::array<int, 5> before;
    int cut_times;  // with no kite cut: 0 is a tie (1), more is a loss (2)
    std::array<int, 5> after;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class RecentResultsWindowTest : public OfflineRoomTest,
                                public ::testing::WithParamInterface<WindowCase> {};

TEST_P(RecentResultsWindowTest, TheResultGoesIntoTheWindow) {
    const WindowCase& c = GetParam();
    // The keys count their slots from 1 and the array from 0. The window is filled before the room
    // opens, so the match ends on top of it.
    for (int k = 1; k <= 5; ++k) {
        pref::MATCH_RESULT(k).set(prefs_, c.before[k - 1]);
    }
    EnterRoom();
    for (int i = 0; i < c.cut_times; ++i) LoseKite();
    PlayToTheBoard();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(pref::MATCH_RESULT(k).get(prefs_), c.after[k - 1]) << k;
    }
}

// In TwoHeld the tie's 1 goes into slot 3, the first that holds 0. In Full no slot is free, so the
// entries move down by one and the new 1 takes slot 5.
INSTANTIATE_TEST_SUITE_P(
    Windows, RecentResultsWindowTest,
    ::testing::Values(WindowCase{"Empty", {0, 0, 0, 0, 0}, 1, {2, 0, 0, 0, 0}},
                      WindowCase{"TwoHeld", {1, 2, 0, 0, 0}, 0, {1, 2, 1, 0, 0}},
                      WindowCase{"FourHeld", {1, 1, 2, 1, 0}, 1, {1, 1, 2, 1, 2}},
                      // A full window drops its oldest result.
                      WindowCase{"Full", {1, 2, 1, 1, 2}, 0, {2, 1, 1, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineRoomTest, ARematchWaitsThenMeetsTheSameOpponent) {
    EnterRoom();
    // Copied as plain numbers before the rematch loads the scene again, to be compared with what
    // the new room chooses.
    const int kite_index = Room().AI_KITE_INDEX;
    const int cloth = Room().AI_Character_Cloth_INDEX;
    const int dori = Room().AI_Dori_INDEX;
    PlayToTheBoard();

    Click("PlayAgain_Button");
    EXPECT_TRUE(Shown("WaitingForRequest"));
    EXPECT_FALSE(Shown("PlayAgain_Button"));
    Seconds(5);
    EXPECT_EQ(Scene(), "PlayArea_OfflineRoom");
    EXPECT_NE(Text("WaitingForRequest_TXT").find("5"), std::string::npos);
    // Together with the five seconds above this makes 10.2 s, which takes the wait past its end;
    // halfway through, its text had to contain a 5.
    Seconds(5.2);
    // The opponent always accepts when the wait is over.
    EXPECT_EQ(pref::M_OFFLINE_PLAY_AGAIN.get(prefs_), 1);
    // Steps frame by frame until the room is the current scene. The limit of 400 turns a rematch
    // that never loads into a failure instead of an endless loop.
    for (int i = 0; i < 400 && Scene() != "PlayArea_OfflineRoom"; ++i) Frames(1);
    ASSERT_EQ(Scene(), "PlayArea_OfflineRoom");
    Frames(2);
    ASSERT_NE(Offline_Room_Manager::instance, nullptr);
    // The mark was 1 before the load and must be 0 once the new room has run, so it serves a
    // single rematch.
    EXPECT_EQ(pref::M_OFFLINE_PLAY_AGAIN.get(prefs_), 0);
    EXPECT_EQ(Room().AI_KITE_INDEX, kite_index);
    EXPECT_EQ(Room().AI_Character_Cloth_INDEX, cloth);
    EXPECT_EQ(Room().AI_Dori_INDEX, dori);
    EXPECT_EQ(Text("Score1_TXT"), " Rohit_K - 0");
    EXPECT_FALSE(Shown("LVL_Failed_Can_QuickMode"));
}

TEST_F(OfflineRoomTest, PlayWithOthersGoesHomeToFindAnOpponent) {
    EnterRoom();
    PlayToTheBoard();
    Click("PlayWithOther_Button");
    EXPECT_EQ(pref::PlayWithOthers.get(prefs_), 1);
    EXPECT_EQ(pref::CHK_HOME_PlayerSearching.get(prefs_), 1);
    EXPECT_EQ(pref::CHK_HOME.get(prefs_), 1);
}

}  // namespace
}  // namespace manja::testing
