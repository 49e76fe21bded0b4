#pragma once
// The widgets of the shop, wheel and free-coin content of the home scene on top of the common
// kit: captioned buttons, texts in both languages, dialogs and reward pop-ups.

#include <string>
#include <string_view>

#include "platform/ui/animation_clip.hpp"
#include "scenes/common/widgets.hpp"

namespace manja::art {
class ArtLibrary;
}

namespace manja::scenes::economy {

// The game's picture catalogue, shared with the play scenes.
art::ArtLibrary& art();

using widgets::filled;
using widgets::label;
using widgets::placed;

// A coloured button with a centred caption child ("Text").
ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position, Vec4 colour, std::string_view caption, float font_size = 44);
// Gives a label its two texts: it shows the stored language's now and follows every change.
ui::Text& bilingual(ui::Text& text, std::string_view english, std::string_view portuguese);
ui::Text& bilingual(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                    Vec2 position, float font_size, std::string_view english,
                    std::string_view portuguese);
// The same for a button's caption.
void bilingual_caption(ui::Button& b, std::string_view english, std::string_view portuguese);
// A dark full-screen blocker with a centred panel; returns the panel. The blocker is the
// object named `name`, hidden.
GameObject& dialog(World& w, std::string name, Transform& parent, Vec2 panel_size,
                   std::string_view title_english, std::string_view title_portuguese);

// The rest time of a free-reward button: a dark pill just above `button` (or below it), hidden
// until the button rests.
ui::Text& timer_label(World& w, std::string name, ui::Button& button, bool below = false);

// A reward that pops up, stays `hold` seconds, fades and hides itself, so nothing is left
// standing over the screen after it.
ui::AnimClip pop_then_hide(float hold = 1.0f);

// Any object of that name, shown or hidden; null when there is none.
GameObject* find_any(const World& w, std::string_view name);

inline constexpr Vec4 kGreen{0.18f, 0.62f, 0.25f, 1};
inline constexpr Vec4 kRed{0.78f, 0.22f, 0.18f, 1};
inline constexpr Vec4 kGold{0.95f, 0.7f, 0.15f, 1};
inline constexpr Vec4 kBlue{0.16f, 0.42f, 0.78f, 1};
inline constexpr Vec4 kPanel{0.16f, 0.24f, 0.42f, 1};

}  // namespace manja::scenes::economy
