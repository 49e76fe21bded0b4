// The challenge message: what the game sends, and what it takes as an invitation.

#include <gtest/gtest.h>

#include "social/account_ids.hpp"
#include "social/invitation.hpp"

namespace manja::social {
namespace {

TEST(Invitation, OnlyThreeFieldsWithTheTagANameAndAFourDigitCodeAreTaken) {
    struct Case {
        const char* text;
        const char* name;  // null: ignored
        const char* code;
    };
    // 1000 is taken and 0999 is not, so four digits alone are not enough. Markup in a name comes
    // through unchanged, and a separator inside the name makes four fields, which is refused.
    const Case cases[] = {
        {"INVITE_TO_PLAY_PRIVATE;Asha;4821", "Asha", "4821"},
        {"INVITE_TO_PLAY_PRIVATE;<b>Bilal</b>;1000", "<b>Bilal</b>", "1000"},
        {"INVITE_TO_PLAY_PRIVATE;Asha;0999", nullptr, nullptr},
        {"INVITE_TO_PLAY_PRIVATE;Asha;48210", nullptr, nullptr},
        {"INVITE_TO_PLAY_PRIVATE;Asha;48a1", nullptr, nullptr},
        {"INVITE_TO_PLAY_PRIVATE;Asha", nullptr, nullptr},
        {"INVITE_TO_PLAY_PRIVATE;As;ha;4821", nullptr, nullptr},
        {"INVITE_TO_PLAY_PRIVATE;;4821", nullptr, nullptr},
        {"xINVITE_TO_PLAY_PRIVATE;Asha;4821", nullptr, nullptr},
        {"invite_to_play_private;Asha;4821", nullptr, nullptr},
        {"hello INVITE_TO_PLAY_PRIVATE there", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto got = parse_invitation(c.text, why);
        if (c.name) {
            ASSERT_TRUE(got) << c.text << ": " << why;
            EXPECT_EQ(got->name, c.name);
            EXPECT_EQ(got->code, c.code);
        } else {
            EXPECT_FALSE(got) << c.text;
            // A refusal must also fill in why, so a caller can report what was wrong with the
            // message.
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
    std::string why;
    // The tag and code are valid here, so the 65-letter name is the reason for the refusal.
    EXPECT_FALSE(parse_invitation("INVITE_TO_PLAY_PRIVATE;" + std::string(65, 'a') + ";4821", why));
}

TEST(Invitation, ANameWithTheSeparatorStillMakesThreeFields) {
    const std::string sent = compose_invitation("Ana;Lu", "4821");
    // The semicolon in the name is sent as a comma. Left as it was, the message would split into
    // four fields and the receiver would ignore it.
    EXPECT_EQ(sent, "INVITE_TO_PLAY_PRIVATE;Ana,Lu;4821");
    std::string why;
    const auto got = parse_invitation(sent, why);
    ASSERT_TRUE(got) << why;
    EXPECT_EQ(got->code, "4821");
}

TEST(AccountIds, PicturePathsComeFromValidIdsOnly) {
    EXPECT_EQ(picture_target("17", 92, 92), "/17/picture?type=square&height=92&width=92");
    // Nineteen nines exceed a signed 64-bit integer yet are accepted, while the twenty digits
    // below are not. The full-width digits there check that only ASCII digits count.
    EXPECT_TRUE(picture_target(std::string(19, '9'), 92, 92));
    for (const char* bad :
         {"", "17/../admin", "../17", "17?x=1", "-1", "1 7", "１７", "12345678901234567890"}) {
        EXPECT_FALSE(picture_target(bad, 92, 92)) << bad;
    }
}

}  // namespace
}  // namespace manja::social
