// The emoji picker in the offline room, through the scene's chat button and emoji buttons.
#include <gtest/gtest.h>

#include "match/emoji_dialog_manage.hpp"
#include "tests/match/offline_room_fixture.hpp"

namespace manja::testing {
namespace {

class EmojiPickerTest : public OfflineRoomTest {
  protected:
    // Returns the sprite's address without owning it, so comparisons with All_Emoji check for the
    // very same picture.
    const art::Image* Bubble() {
        return Object("Emoji_Obj").get_component<ui::Image>()->sprite.get();
    }
};

TEST_F(EmojiPickerTest, TheChatButtonOpensAndClosesThePicker) {
    EnterRoom();
    EXPECT_FALSE(Shown("Emoji_Dialog_Obj"));
    Click("Chat_BT");
    EXPECT_TRUE(Shown("Emoji_Dialog_Obj"));
    Click("Chat_BT");
    EXPECT_FALSE(Shown("Emoji_Dialog_Obj"));
    // Left open, it closes by itself after 5 s.
    Click("Chat_BT");
    // 4.8 s and then 5.2 s after opening bracket the 5 s limit with some room for frame rounding.
    Seconds(4.8);
    EXPECT_TRUE(Shown("Emoji_Dialog_Obj"));
    Seconds(0.4);
    EXPECT_FALSE(Shown("Emoji_Dialog_Obj"));
}

TEST_F(EmojiPickerTest, AChosenEmojiShowsInTheBubbleForThreeSeconds) {
    EnterRoom();
    Click("Chat_BT");
    Click("Emoji_BT_3");
    EXPECT_FALSE(Shown("Emoji_Dialog_Obj"));
    ASSERT_TRUE(Shown("Emoji_Obj"));
    // The number in the button's name is the zero-based index into All_Emoji.
    EXPECT_EQ(Bubble(), Room().All_Emoji[3].get());
    Seconds(2.8);
    EXPECT_TRUE(Shown("Emoji_Obj"));
    Seconds(0.4);
    EXPECT_FALSE(Shown("Emoji_Obj"));
}

TEST_F(EmojiPickerTest, ANewerEmojiReplacesThePictureAndTheFirstEndHidesIt) {
    EnterRoom();
    Click("Chat_BT");
    Click("Emoji_BT_1");
    Seconds(2);
    Click("Chat_BT");
    Click("Emoji_BT_7");
    EXPECT_EQ(Bubble(), Room().All_Emoji[7].get());
    // This is 3.2 s after the first emoji but only 1.2 s after the second, so a newer choice does
    // not extend the time the bubble stays up.
    Seconds(1.2);
    EXPECT_FALSE(Shown("Emoji_Obj"));
}

TEST_F(EmojiPickerTest, AnEmojiNumberOutsideThePicturesShowsNothing) {
    EnterRoom();
    // The two numbers just outside the valid range of 0 to size - 1, passed straight to the room
    // instead of through a button.
    for (int bad : {-1, static_cast<int>(Room().All_Emoji.size())}) {
        Room().Chat_Show_Emoji(bad);
        Frames(1);
        EXPECT_FALSE(Shown("Emoji_Obj")) << bad;
    }
}

}  // namespace
}  // namespace manja::testing
