#pragma once
// Small builders for the home scene's canvases: placed rects, panels, labels in both languages
// and buttons bound to the home controller's operations.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/value.hpp"

namespace manja {
class World;
class GameObject;
class Transform;
}  // namespace manja
namespace manja::art {
class ArtLibrary;
}
namespace manja::ui {
class Button;
class InputField;
class Text;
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

GameObject& placed(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position = Vec2(0));
// A root canvas filling the screen, hidden unless `shown`.
GameObject& canvas(World& w, std::string name, int sort_order, bool shown, Vec4 backdrop);
// A fixed label; with a Portuguese text it follows the stored language when enabled.
ui::Text& label(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                float font_size, std::string english, std::string portuguese = {});
// A soft shadow under a light text that stands over the sky or a coloured button.
void lift(ui::Text& text);
// A button bound to "HomeScreen.<operation>". Its caption is sized so the longer of the two
// texts fits, or `font_size` when given (a row of buttons reads alike).
ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   frontend::HomeScreen& home, const std::string& operation, std::string english,
                   std::string portuguese = {}, std::vector<Value> args = {},
                   Vec4 colour = kButtonColour, float font_size = 0);
// The caption size at which every one of `captions` fits a button `width` wide.
float caption_size(float width, float height, std::initializer_list<std::string_view> captions);
// A one-line text field: dark text on a light box, a caret while typing, and a grey hint in
// both languages while it is empty.
ui::InputField& text_field(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                           Vec2 pos, std::string hint_english, std::string hint_portuguese);
// A centred dialog panel on an overlay canvas, with a close button bound to BT_Close_Overlay.
GameObject& overlay(World& w, std::string name, frontend::HomeScreen& home, Vec2 size,
                    std::string title_english, std::string title_portuguese, int sort_order = 20);

}  // namespace manja::scenes::home_ui
