/*
 * Checks how text becomes placed glyphs and lines, where the caret goes, when a Text component
 * lays itself out again and which pixel sizes glyphs are drawn at. Most expected positions are
 * computed from widths and line heights measured on the same face, so they do not depend on one
 * font's numbers. Heights count upwards from the bottom of the rect, so the first line has the
 * largest baseline. Offsets into the text are in bytes, while glyph indexes count letters.
 */
#include "platform/ui/text_layout.hpp"

#include <gtest/gtest.h>

#include "platform/ui/fonts.hpp"
#include "platform/ui/text.hpp"

namespace manja::ui {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The face belongs to the shared Fonts and is only borrowed here. A null one fails the
        // fatal check in SetUp, which keeps the test body from running and using it.
        face_ = Fonts::shared().face(FontStyle::Normal);
        ASSERT_NE(face_, nullptr) << "DejaVu fonts (fonts-dejavu-core) are needed";
    }

    // The default rect is roomy, so a test that passes none does not expect its short text to
    // wrap.
    TextLayout lay(std::string_view text, TextStyle style = {}, Vec2 rect = {1000, 500}) {
        TextLayout out;
        layout_text(*face_, text, style, rect, out);
        return out;
    }

    const FontFace* face_ = nullptr;
};

TEST_F(TextLayoutTest, AccentedWordHasOneGlyphPerLetterWithRealGlyphs) {
    TextStyle style;
    style.size = 50;
    const std::string word = "Configurações";
    const TextLayout l = lay(word, style);
    ASSERT_EQ(l.glyphs.size(), 13u);
    ASSERT_EQ(l.lines.size(), 1u);
    // Adds up the advances, so each glyph must start exactly where the one before it ended, and
    // the final sum is the width of the whole text.
    float pen = 0;
    for (const LaidGlyph& g : l.glyphs) {
        EXPECT_NE(g.glyph, 0) << "missing glyph at byte " << g.source;
        EXPECT_NEAR(g.pen.x, pen, 1e-3);
        EXPECT_GT(g.advance, 0);
        pen += g.advance;
    }
    EXPECT_EQ(l.glyphs[9].source, 9u);    // ç
    EXPECT_EQ(l.glyphs[10].source, 11u);  // the letter after it starts two bytes on
    EXPECT_EQ(l.glyphs[10].glyph, face_->glyph_index(U'õ'));
    EXPECT_NE(l.glyphs[10].glyph, l.glyphs[1].glyph);  // õ is not o
    EXPECT_NEAR(l.extent.x, pen, 1e-3);
    // Accents ride on their letters: the word is as wide as without them, and twice the size
    // is twice as wide.
    EXPECT_NEAR(l.extent.x, lay("Configuracoes", style).extent.x, 1e-3);
    style.size = 100;
    EXPECT_NEAR(lay(word, style).extent.x, 2 * l.extent.x, 1e-2);
}

TEST_F(TextLayoutTest, SizeTagsShareTheLineAndItsBaseline) {
    TextStyle style;
    style.size = 60;
    const TextLayout l = lay("1000<size=40> MTR</size>", style);
    // Four digits, the space and three letters; the size tags leave no glyphs.
    ASSERT_EQ(l.glyphs.size(), 8u);
    ASSERT_EQ(l.lines.size(), 1u);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(l.glyphs[i].size, 60);
    for (int i = 4; i < 8; ++i) EXPECT_FLOAT_EQ(l.glyphs[i].size, 40);
    for (const LaidGlyph& g : l.glyphs) EXPECT_FLOAT_EQ(g.pen.y, l.lines[0].baseline);
    // The tallest size on the line sets its height, so the 40 part does not lower it.
    EXPECT_NEAR(l.lines[0].height, face_->line_height(60), 1e-3);
    // Unknown tags are drawn as the letters they are.
    EXPECT_EQ(lay("<b>x</b>").glyphs.size(), 8u);
}

TEST_F(TextLayoutTest, LineBreaksAndWrapping) {
    TextStyle style;
    style.size = 40;
    const float line = face_->line_height(40);

    const TextLayout two = lay("AB\nC", style);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[1].count, 1u);
    EXPECT_NEAR(two.lines[0].baseline - two.lines[1].baseline, line, 1e-3);
    // The empty line between two breaks counts as a line of its own.
    EXPECT_EQ(lay("A\n\nB", style).lines.size(), 3u);

    // Words wrap whole at the rect's width; a word longer than a line breaks inside.
    const float word = lay("kite", style).extent.x;
    // 2.2 words of width hold two words and the space between them but not a third word.
    const TextLayout wrapped = lay("kite kite kite", style, {word * 2.2f, 500});
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].count, 10u);  // "kite kite " keeps its space at the end
    // The space that ends the wrapped line is counted among its glyphs but not in its width, which
    // keeps it from shifting aligned text.
    EXPECT_NEAR(wrapped.lines[0].width, lay("kite kite", style).extent.x, 1e-3);
    EXPECT_FLOAT_EQ(wrapped.glyphs[10].pen.x, 0);
    const TextLayout long_word = lay("kitekitekite", style, {word * 1.6f, 500});
    // Three words' worth of letters at 1.6 words a line need at least 3 / 1.6 = 1.9 lines, so two
    // or more.
    EXPECT_GE(long_word.lines.size(), 2u);
    for (const TextLine& l : long_word.lines) EXPECT_LE(l.width, word * 1.6f);

    style.horizontal = HorizontalOverflow::Overflow;
    EXPECT_EQ(lay("kite kite kite", style, {word, 500}).lines.size(), 1u);

    // Truncate keeps only the lines that fit whole.
    style.vertical = VerticalOverflow::Truncate;
    // The rect is 2.5 lines high, so the third line would stick out and goes, together with its
    // glyph. Line breaks leave no glyphs, hence two in all.
    const TextLayout cut = lay("a\nb\nc", style, {500, line * 2.5f});
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_EQ(cut.glyphs.size(), 2u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRect) {
    TextStyle style;
    style.size = 40;
    const Vec2 rect{400, 200};
    const float w = lay("Hi", style, rect).extent.x;
    const float h = face_->line_height(40);
    // The expected pen x of the first glyph and the expected top of the line, both in the rect's
    // own coordinates.
    struct Case {
        TextAnchor anchor;
        float left;
        float top;
    };
    // The top is the upper edge of a block h high: 200 when it hangs from the top, 100 + h / 2
    // when centred, and h when it stands on the bottom.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 200},
        {TextAnchor::UpperCenter, (400 - w) / 2, 200},
        {TextAnchor::MiddleCenter, (400 - w) / 2, 100 + h / 2},
        {TextAnchor::MiddleRight, 400 - w, 100 + h / 2},
        {TextAnchor::LowerLeft, 0, h},
        {TextAnchor::LowerRight, 400 - w, h},
    };
    for (const Case& c : cases) {
        style.alignment = c.anchor;
        const TextLayout l = lay("Hi", style, rect);
        EXPECT_NEAR(l.glyphs[0].pen.x, c.left, 1e-3) << static_cast<int>(c.anchor);
        EXPECT_NEAR(l.lines[0].top, c.top, 1e-3) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayoutTest, CaretStandsBeforeTheCodePointItPointsAt) {
    TextStyle style;
    style.size = 40;
    const TextLayout l = lay("ação", style);
    EXPECT_NEAR(caret_place(l, 0).pen.x, 0, 1e-4);
    EXPECT_NEAR(caret_place(l, 1).pen.x, l.glyphs[1].pen.x, 1e-4);  // before ç
    EXPECT_NEAR(caret_place(l, 3).pen.x, l.glyphs[2].pen.x, 1e-4);  // ç is two bytes
    // An offset beyond the 6 bytes of the text puts the caret after the last glyph.
    EXPECT_NEAR(caret_place(l, 99).pen.x, l.extent.x, 1e-3);
    style.alignment = TextAnchor::MiddleCenter;
    // Empty text has no glyph to stand beside, so the place comes from the alignment: the middle
    // of a 300-wide rect is 150.
    EXPECT_NEAR(caret_place(lay("", style, {300, 100}), 0).pen.x, 150, 1e-4);
}

TEST(TextComponent, LaysOutAgainOnlyWhenSomethingChanged) {
    Text text("1000<size=40> MTR</size>");
    Fonts& fonts = Fonts::shared();
    ASSERT_TRUE(text.layout(fonts, {500, 100}));
    text.layout(fonts, {500, 100});
    text.set_text("1000<size=40> MTR</size>");  // the same string, as labels refresh each frame
    text.color.a = 0.3f;                        // a blinking label
    text.layout(fonts, {500, 100});
    // Three calls to layout share one result, since neither setting an equal string nor changing
    // the colour makes it stale.
    EXPECT_EQ(text.layout_count(), 1u);

    text.set_text("1001<size=40> MTR</size>");
    text.layout(fonts, {500, 100});
    text.layout(fonts, {600, 100});
    text.font_size = 50;
    text.layout(fonts, {600, 100});
    text.alignment = TextAnchor::MiddleCenter;
    text.layout(fonts, {600, 100});
    // The first layout plus one each for the new string, width, font size and alignment makes 5.
    EXPECT_EQ(text.layout_count(), 5u);
}

// The wanted size is the first argument times the second, as in 30 * 0.5 = 15. Large sizes go in
// steps of 4, so 50 and 50 * 1.02 = 51 share one, and the result stays within 1 to 256.
TEST(GlyphPixels, SmallSizesExactLargeOnesInSteps) {
    EXPECT_EQ(glyph_pixels(20, 1), 20);
    EXPECT_EQ(glyph_pixels(30, 0.5f), 15);
    EXPECT_EQ(glyph_pixels(50, 1) % 4, 0);
    EXPECT_EQ(glyph_pixels(50, 1.02f), glyph_pixels(50, 1));  // a pulse does not add sizes
    EXPECT_EQ(glyph_pixels(5000, 1), 256);
    EXPECT_EQ(glyph_pixels(0, 1), 1);
}

}  // namespace
}  // namespace manja::ui
