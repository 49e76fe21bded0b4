/*
 * Checks a text field both by calling its editing methods directly and by sending touches and
 * typed text through Input and the event system. Caret positions are byte offsets into UTF-8 text,
 * while the character limit and the editing keys work on whole code points, so the accented
 * samples tell the two apart. Focus decides whether typed text arrives, and losing it ends the
 * edit. The label that is drawn is separate from the stored text, as the password test shows.
 */
#include "platform/ui/input_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.hpp"

namespace manja::ui {
namespace {

using test::UiScene;

TEST(InputField, LimitCaretBackspaceAndDeleteByCodePoints) {
    UiScene ui;
    auto& field = ui.panel("Name", {0.5f, 0.5f}, {400, 80}).add_component<InputField>();
    int changes = 0;
    field.bind_changed([&](const std::string&) { ++changes; });
    field.character_limit = 5;

    field.insert("abcdefg");
    EXPECT_EQ(field.text(), "abcde");
    EXPECT_EQ(field.caret(), 5u);
    field.insert("x");  // full
    // Cutting seven characters to five was one change; inserting into a full field is none.
    EXPECT_EQ(changes, 1);

    field.edit(TextEdit::Backspace);
    EXPECT_EQ(field.text(), "abcd");
    field.edit(TextEdit::Left);
    field.edit(TextEdit::Left);
    field.insert("Z");
    // Two steps left from 4 put the caret at 2. The backspace had made room for exactly one more
    // character.
    EXPECT_EQ(field.text(), "abZcd");
    EXPECT_EQ(field.caret(), 3u);
    field.edit(TextEdit::Delete);
    EXPECT_EQ(field.text(), "abZd");
    field.edit(TextEdit::Home);
    field.edit(TextEdit::Backspace);  // nothing before the caret
    EXPECT_EQ(field.text(), "abZd");
    field.edit(TextEdit::End);
    EXPECT_EQ(field.caret(), 4u);

    // Accented letters are one character each for the limit and for editing.
    field.set_text("ação!");
    EXPECT_EQ(field.text(), "ação!");
    field.set_text("açãozinho");
    // Five characters but seven bytes: the limit counts characters.
    EXPECT_EQ(field.text(), "açãoz");
    field.edit(TextEdit::Backspace);
    field.edit(TextEdit::Backspace);
    EXPECT_EQ(field.text(), "açã");
    field.edit(TextEdit::Left);
    // ã takes two bytes, so one step left goes from 5 to 3.
    EXPECT_EQ(field.caret(), 3u);
    field.edit(TextEdit::Right);
    EXPECT_EQ(field.caret(), 5u);
    field.set_caret(2);  // inside ç: onto its start
    EXPECT_EQ(field.caret(), 1u);
}

TEST(InputField, ContentTypesFilterWhatIsTyped) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* want;
    };
    // A minus sign is kept only in front and a second decimal point is dropped. The alphanumeric
    // type refuses the space, the underscore and the accented letter.
    const Case cases[] = {
        {ContentType::Standard, "Ravi 7\n!", "Ravi 7!"},  // one line
        {ContentType::IntegerNumber, "-12a3-4", "-1234"},
        {ContentType::DecimalNumber, "1.2.3x", "1.23"},
        {ContentType::Alphanumeric, "ab c_9ç", "abc9"},
    };
    for (const Case& c : cases) {
        UiScene ui;
        auto& field = ui.panel("F", {0.5f, 0.5f}, {400, 80}).add_component<InputField>();
        field.content_type = c.type;
        field.insert(c.typed);
        EXPECT_EQ(field.text(), c.want) << c.typed;
    }
}

TEST(InputField, FocusByTouchTypedTextThroughInputAndEndOfEdit) {
    UiScene ui;
    Input input;
    input.attach(ui.world);
    // Attaching again puts the event system behind input, and the checks below rely on that by
    // expecting a result after a single frame.
    ui.events.detach(ui.world);
    ui.events.attach(ui.world);
    input.set_screen_size(1920, 1080);

    GameObject& o = ui.panel("Mobile_NO", {0.5f, 0.5f}, {400, 80});
    auto& field = o.add_component<InputField>();
    GameObject& label = ui.rect("Text", {0, 0}, {0, 0}, {0, 0}, &o);
    label.get_component<RectTransform>()->stretch();
    field.text_component = &label.add_component<Text>();
    // Without blinking, the search for the caret below does not depend on the time.
    field.caret_blink_rate = 0;
    GameObject& hint = ui.rect("Placeholder", {0.5f, 0.5f}, {400, 80}, {0, 0}, &o);
    field.placeholder = &hint;
    std::vector<std::string> ended;
    field.bind_end_edit([&](const std::string& s) { ended.push_back(s); });

    auto frame = [&] { ui.world.step_frame(1.0 / 60); };
    input.text_input("ignored: nothing has the focus");
    frame();
    input.touch_begin(1, 960, 540);
    frame();
    EXPECT_TRUE(field.is_focused());
    EXPECT_TRUE(ui.events.wants_text_input());
    input.touch_end(1, 960, 540);
    input.text_input("98");
    // 98 and 7é make 987é, the backspace removes é, and 6 completes 9876. Text and editing keys
    // must therefore keep their common order.
    input.text_input("7é");
    input.text_edit(TextEdit::Backspace);
    input.text_input("6");
    frame();
    EXPECT_EQ(field.text(), "9876");  // in the order typed, within one frame

    // Drawn: the label shows the text without markup and a caret; the placeholder hides.
    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    EXPECT_EQ(field.text_component->text(), "9876");
    EXPECT_FALSE(hint.active_self());
    bool caret = false;
    for (const DrawQuad& q : list.quads) {
        // The caret is a plain quad without a texture, so its colour is what identifies it.
        caret = caret || (q.texture == nullptr && q.color == field.caret_color);
    }
    EXPECT_TRUE(caret);

    input.text_edit(TextEdit::Submit);
    frame();
    EXPECT_FALSE(field.is_focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"9876"}));

    // Focus again and press elsewhere: the edit ends too.
    input.touch_begin(2, 960, 540);
    frame();
    input.touch_end(2, 960, 540);
    frame();
    // Well outside the field, which spans x 760 to 1160 and y 500 to 580.
    input.touch_begin(3, 100, 100);
    frame();
    EXPECT_FALSE(field.is_focused());
    // The end of the edit is reported again although the text has not changed since the first
    // time.
    EXPECT_EQ(ended.size(), 2u);
    input.detach(ui.world);
}

TEST(InputField, PasswordsShowStars) {
    UiScene ui;
    GameObject& o = ui.panel("Pass", {0.5f, 0.5f}, {400, 80});
    auto& field = o.add_component<InputField>();
    field.text_component = &ui.rect("T", {0.5f, 0.5f}, {400, 80}, {0, 0}, &o).add_component<Text>();
    field.content_type = ContentType::Password;
    field.set_text("sênha");
    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    // One star per character: five, although the text takes six bytes. The stored text is left as
    // it was.
    EXPECT_EQ(field.text_component->text(), "*****");
    EXPECT_EQ(field.text(), "sênha");
}

}  // namespace
}  // namespace manja::ui
