// The screen check itself, on small hand-built canvases: what it must report and what it must
// let be, so the scene checks cannot pass by finding nothing.
#include "tests/scenes/screen_layout.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace manja::testing {
namespace {

// Canvas units on the 1920 x 1080 reference, which the check lays out at 1920 x 1080.
GameObject& canvas(World& w, const char* name, int order) {
    // A higher order draws later, so a case stacks its canvases by number: 0 for the HUD, 16 or 20
    // for a dialog, 30 for a canvas over that dialog.
    GameObject& o = w.create(name);
    o.add_component<ui::Canvas>().sort_order = order;
    return o;
}
// The position is an offset from the parent's centre, so {0, 0} under a button lands on that
// button's middle. The object comes back without any visible component; callers add the one that
// decides how it is checked.
GameObject& placed(World& w, const char* name, GameObject& parent, Vec2 size, Vec2 pos) {
    GameObject& o = w.create(name, &parent.transform());
    o.add_component<ui::RectTransform>().place({0.5f, 0.5f}, size, pos);
    return o;
}
// Centring puts the drawn words around the given position, so a case can reason from the words'
// centres although the rect is always 600 wide.
void text(World& w, const char* name, GameObject& parent, Vec2 pos, const char* words) {
    auto& t = placed(w, name, parent, {600, 80}, pos).add_component<ui::Text>(words);
    t.font_size = 60;
    t.alignment = ui::TextAnchor::MiddleCenter;
}
void button(World& w, const char* name, GameObject& parent, Vec2 pos) {
    GameObject& o = placed(w, name, parent, {200, 100}, pos);
    o.add_component<ui::Image>();
    o.add_component<ui::Button>();
}
// A dialog: a shade over the screen and a panel.
GameObject& dialog(World& w, const char* name, int order, bool blocks = true) {
    // The canvas is returned, not the shade, so what a case adds becomes a later sibling of the
    // shade and belongs to the dialog in front of it.
    GameObject& can = canvas(w, name, order);
    GameObject& shade = w.create("Shade", &can.transform());
    shade.add_component<ui::RectTransform>().stretch();
    auto& image = shade.add_component<ui::Image>();
    image.color = {0, 0, 0, 0.5f};
    // With `blocks` false the shade still dims at half opacity but takes no touches, which is the
    // one difference ShadeThatLetsTouchesThrough relies on.
    image.raycast_target = blocks;
    return can;
}

// One row of the table. `rules` stays last with a default so that rows needing no exceptions can
// leave it out.
struct LayoutCase {
    const char* name;
    std::function<void(World&)> build;
    // Words each expected fault holds, in order; none means a clean screen.
    std::vector<std::string> faults;
    LayoutRules rules = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase; failures then print the case name instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ScreenLayoutTest, ReportsWhatAPlayerWouldSee) {
    World world;
    GetParam().build(world);
    const LayoutReport report = check_layout(world, 1920, 1080, GetParam().rules);
    // The count must match exactly, so an unexpected extra fault fails a case as much as a missing
    // one. Being an ASSERT, it also keeps the loop below from indexing past the shorter list. The
    // lambda is called on the spot to list the faults found.
    ASSERT_EQ(report.faults.size(), GetParam().faults.size()) << [&] {
        std::string all;
        for (const auto& f : report.faults) all += f + "\n";
        return all;
    }();
    for (std::size_t i = 0; i < report.faults.size(); ++i) {
        EXPECT_NE(report.faults[i].find(GetParam().faults[i]), std::string::npos)
            << report.faults[i];
    }
}

const LayoutCase kCases[] = {
    {"TextsSideBySide",
     [](World& w) {
         GameObject& c = canvas(w, "Hud", 0);
         text(w, "Left", c, {-400, 0}, "LEFT");
         text(w, "Right", c, {400, 0}, "RIGHT");
     },
     {}},
    {"OverlappingTexts",
     [](World& w) {
         // The two texts are centred 30 units apart at font size 60, so their lines run into each
         // other.
         GameObject& c = canvas(w, "Hud", 0);
         text(w, "Lives", c, {0, 0}, "1 KITE REMAINING");
         text(w, "Level", c, {0, 30}, "LEVEL - 3");
     },
     {"Hud/Lives \"1 KITE REMAINING\""}},
    // Texts count by their drawn words, not by their rects.
    {"WideRectsShortWords",
     [](World& w) {
         // The rects span -500 to 100 and -100 to 500 and so share 200 units, while the single
         // letters drawn at their centres stay 400 apart.
         GameObject& c = canvas(w, "Hud", 0);
         text(w, "A", c, {-200, 0}, "A");
         text(w, "B", c, {200, 0}, "B");
     },
     {}},
    {"ButtonOverText",
     [](World& w) {
         GameObject& c = canvas(w, "Hud", 0);
         text(w, "Tip", c, {0, 0}, "CUT AS MANY KITES AS YOU CAN");
         button(w, "Rotate", c, {100, 0});
     },
     {"overlaps Hud/Rotate"}},
    // A caption inside its own button is where it belongs.
    {"CaptionInsideItsButton",
     [](World& w) {
         // The button has to exist before the lookup by name, whose result is dereferenced
         // unchecked.
         GameObject& c = canvas(w, "Hud", 0);
         button(w, "Pause", c, {0, 0});
         text(w, "Caption", *w.find("Pause"), {0, 0}, "II");
     },
     {}},
    {"CutOffAtTheEdge",
     [](World& w) {
         // The button reaches from 830 to 1030 units right of centre, and the screen ends at 960,
         // so 70 units are lost.
         GameObject& c = canvas(w, "Hud", 0);
         button(w, "Far", c, {930, 0});
     },
     {"Hud/Far is cut off"}},
    // A dialog's panel wider than the screen; what is on it overlaps it by design.
    {"PanelCutOffAtTheEdge",
     [](World& w) {
         // At 2000 wide the panel passes each side by 40. The title and button lie within the
         // screen, so the panel's own fault is the only one expected.
         GameObject& c = canvas(w, "Settings", 0);
         GameObject& panel = placed(w, "Panel", c, {2000, 600}, {0, 0});
         panel.add_component<ui::Image>();
         text(w, "Title", panel, {0, 200}, "SETTINGS");
         button(w, "Close", panel, {0, 0});
     },
     {"Settings/Panel is cut off"}},
    // What a dialog covers counts only on its own screen.
    {"DialogOverTheHud",
     [](World& w) {
         // These are the same colliding texts as in OverlappingTexts; only the dialog drawn later
         // makes the result clean.
         GameObject& hud = canvas(w, "Hud", 0);
         text(w, "Lives", hud, {0, 0}, "1 KITE REMAINING");
         text(w, "Level", hud, {0, 30}, "LEVEL - 3");
         GameObject& d = dialog(w, "Pause", 20);
         button(w, "Resume", d, {0, 0});
     },
     {}},
    {"ShadeThatLetsTouchesThrough",
     [](World& w) {
         canvas(w, "Hud", 0);
         GameObject& d = dialog(w, "Pause", 20, false);
         button(w, "Resume", d, {0, 0});
     },
     {"Pause/Shade dims the screen but lets touches through"}},
    {"ButtonOfAnotherCanvasOverADialog",
     [](World& w) {
         // The two buttons are far apart, so no overlap fault joins the one about order 30 being
         // drawn over order 16.
         GameObject& d = dialog(w, "GameOver", 16);
         button(w, "Home", d, {0, 0});
         GameObject& settings = canvas(w, "Settings", 30);
         button(w, "Open", settings, {-600, 300});
     },
     {"Settings/Open is drawn over the dialog GameOver"}},
    {"MeantOverlapIsLetBe",
     [](World& w) {
         GameObject& c = canvas(w, "Hud", 0);
         text(w, "Badge", c, {0, 0}, "NEW");
         button(w, "Shop", c, {0, 0});
     },
     {},
     {.meant = {{"Badge", "Shop", "the badge sits on its button"}}}},
};

// The case names become part of the test names, so each must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving out "Strip" covers its child Strip/Number, since names match anywhere on the path. The
// number sits on the stick's centre, and that overlap must move to the second list rather than
// vanish.
TEST(ScreenLayout, LeftOutFaultsAreStillReported) {
    World world;
    GameObject& c = canvas(world, "Hud", 0);
    button(world, "Stick", c, {0, 0});
    GameObject& strip = canvas(world, "Strip", 2);
    text(world, "Number", strip, {0, 0}, "7");
    const LayoutReport report = check_layout(world, 1920, 1080, {.left_out = {{"Strip", "x"}}});
    EXPECT_TRUE(report.faults.empty());
    ASSERT_EQ(report.left_out_faults.size(), 1u);
    EXPECT_NE(report.left_out_faults[0].find("Strip/Number"), std::string::npos);
}

}  // namespace
}  // namespace manja::testing
