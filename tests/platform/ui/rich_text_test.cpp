#include "platform/ui/rich_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/color.hpp"

namespace manja::ui {
namespace {

constexpr float kBase = 60;
const Vec4 kWhite{1, 1, 1, 1};

struct Piece {
    std::string text;
    float size;
    Vec4 color;
};

std::vector<Piece> pieces(std::string_view text, bool rich = true) {
    std::vector<TextRun> runs;
    parse_rich_text(text, kBase, kWhite, rich, runs);
    std::vector<Piece> out;
    for (const TextRun& r : runs) {
        out.push_back({std::string(text.substr(r.begin, r.end - r.begin)), r.size, r.color});
    }
    return out;
}

std::string visible(std::string_view text) {
    std::string s;
    for (const Piece& p : pieces(text)) s += p.text;
    return s;
}

void expect_pieces(std::string_view text, const std::vector<Piece>& want) {
    const auto got = pieces(text);
    ASSERT_EQ(got.size(), want.size()) << text;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << text << " piece " << i;
        EXPECT_FLOAT_EQ(got[i].size, want[i].size) << text << " piece " << i;
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(got[i].color[c], want[i].color[c], 1e-3) << text << " piece " << i;
        }
    }
}

const Vec4 kRed{1, 0, 0, 1};
const Vec4 kYellow{1, 1, 0, 1};

TEST(RichText, SizeAndColourTagsNestAsTheGameWritesThem) {
    expect_pieces("1000<size=40> MTR</size>", {{"1000", kBase, kWhite}, {" MTR", 40, kWhite}});
    expect_pieces("GAME WILL START IN  <color=yellow><size=50>5</size></color>  SECONDS",
                  {{"GAME WILL START IN  ", kBase, kWhite},
                   {"5", 50, kYellow},
                   {"  SECONDS", kBase, kWhite}});
    expect_pieces("<color=red>ANA </color>WANTS TO PLAY AGAIN",
                  {{"ANA ", kBase, kRed}, {"WANTS TO PLAY AGAIN", kBase, kWhite}});
    // Closing in another order than opened still closes the tag of that kind.
    expect_pieces("<size=20><color=red>a</size>b</color>c",
                  {{"a", 20, kRed}, {"b", kBase, kRed}, {"c", kBase, kWhite}});
    // The inner size wins and the outer one comes back.
    expect_pieces("<size=20>a<size=30>b</size>c</size>",
                  {{"a", 20, kWhite}, {"b", 30, kWhite}, {"c", 20, kWhite}});
    // Still open at the end: applies to the end.
    expect_pieces("x<size=44>y", {{"x", kBase, kWhite}, {"y", 44, kWhite}});
}

TEST(RichText, WhatIsNotAKnownWellFormedTagStaysAsText) {
    const char* cases[] = {
        "<b>bold</b>",         // tags we do not draw
        "<size=abc>x</size>",  // bad size (and its close has nothing open)
        "<size=0>x",           // sizes must be positive
        "<color=nocolor>x",    // unknown colour name
        "<color=#12345>x",     // hex of the wrong length
        "<color=#GG0000>x",    // not hex
        "</size>x",            // closing with nothing open
        "a < b > c",           // plain angle brackets
        "<size=40 x",          // never closed
    };
    for (const char* c : cases) EXPECT_EQ(visible(c), c) << c;
    // A stray '<' right before a real tag does not hide the tag.
    expect_pieces("<<size=40>x</size>", {{"<", kBase, kWhite}, {"x", 40, kWhite}});
}

TEST(RichText, OffMeansEverythingIsText) {
    expect_pieces("", {});
    const auto p = pieces("a<size=40>b</size>", false);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].text, "a<size=40>b</size>");
}

TEST(Colors, NamesAndHexWithAlpha) {
    struct Case {
        const char* text;
        Vec4 want;
    };
    const Case cases[] = {
        {"red", {1, 0, 0, 1}},       {"Yellow", {1, 1, 0, 1}},
        {"white", {1, 1, 1, 1}},     {"orange", rgba8(255, 165, 0)},
        {"#00FF00", {0, 1, 0, 1}},   {"#ff000080", {1, 0, 0, 128.0f / 255}},
        {"#0000ff00", {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto got = parse_color(c.text);
        ASSERT_TRUE(got) << c.text;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR((*got)[i], c.want[i], 1e-4) << c.text;
    }
    for (const char* bad : {"", "#", "#12", "#1234567", "reddish", "#12345G"}) {
        EXPECT_FALSE(parse_color(bad)) << bad;
    }
    // Quoted values work in tags too.
    expect_pieces("<color=\"#FF0000\">x</color>", {{"x", kBase, kRed}});
}

}  // namespace
}  // namespace manja::ui
