#pragma once
// The home scene's own widgets on top of the common kit: canvases, labels in both languages and
// buttons bound to the home controller's operations.

#include <string>
#include <vector>

#include "platform/core/value.hpp"
#include "scenes/common/widgets.hpp"

namespace manja::art {
class ArtLibrary;
}
namespace manja::ui {
class InputField;
class RectTransform;
}  // namespace manja::ui
namespace manja::frontend {
class HomeScreen;
}

namespace manja::scenes::home_ui {

art::ArtLibrary& home_art();

inline const Vec4 kPanelColour{0.16f, 0.24f, 0.42f, 1};
inline const Vec4 kButtonColour{0.95f, 0.55f, 0.12f, 1};
inline const Vec4 kBackColour{0.25f, 0.3f, 0.4f, 1};
inline const Vec4 kVideoColour{0.18f, 0.62f, 0.25f, 1};
// The coin count in the top right corner of the home and the shop.
inline constexpr Vec2 kCoinPanelSize{340, 96};

using widgets::caption_size;
using widgets::lift;
using widgets::placed;

// A root canvas filling the screen, hidden unless `shown`.
GameObject& canvas(World& w, std::string name, int sort_order, bool shown, Vec4 backdrop);
// A fixed label; with a Portuguese text it follows the stored language when enabled.
ui::Text& label(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                float font_size, std::string english, std::string portuguese = {});
// A button bound to "HomeScreen.<operation>". Its caption is sized so the longer of the two
// texts fits, or `font_size` when given (a row of buttons reads alike).
ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   frontend::HomeScreen& home, const std::string& operation, std::string english,
                   std::string portuguese = {}, std::vector<Value> args = {},
                   Vec4 colour = kButtonColour, float font_size = 0);
// A one-line text field: dark text on a light box, a caret while typing, and a grey hint in
// both languages while it is empty.
ui::InputField& text_field(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                           Vec2 pos, std::string hint_english, std::string hint_portuguese);
// A dark window of `size` that scrolls its rows up and down: the returned content, pinned to
// the window's top, is where the rows go.
ui::RectTransform& scrolled_list(World& w, std::string name, std::string content_name,
                                 Transform& parent, Vec2 size, Vec2 pos);
// A centred dialog panel on an overlay canvas, with a close button bound to BT_Close_Overlay.
GameObject& overlay(World& w, std::string name, frontend::HomeScreen& home, Vec2 size,
                    std::string title_english, std::string title_portuguese, int sort_order = 20);

}  // namespace manja::scenes::home_ui
