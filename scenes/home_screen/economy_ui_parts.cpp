/*
 * Supplies the building blocks that the wheel dialog and the free-coin widgets are assembled from.
 * Objects are made by the common widget kit, then given a generated face, a caption or a component
 * here. Texts in two languages all go through the first bilingual overload, which stores both
 * strings in a Language_script on the label. Dialogs and timer pills are built complete and then
 * switched off, so whoever uses them has to activate them.
 */
#include "scenes/home_screen/economy_ui_parts.hpp"

#include "frontend/enable_time_lbl.hpp"
#include "frontend/theme_components.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/standard_clips.hpp"
#include "platform/ui/text.hpp"
#include "scenes/home_screen/button_faces.hpp"
#include "scenes/play_area/play_area_looks.hpp"

namespace manja::scenes::economy {

art::ArtLibrary& art() {
    return play_area_art();
}

ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position, Vec4 colour, std::string_view caption, float font_size) {
    ui::Button& b = widgets::button(w, std::move(name), parent, anchor, size, position, colour,
                                    button_face(size));
    // With an empty caption no "Text" child is made, and bilingual_caption on such a button then
    // changes nothing.
    if (!caption.empty()) {
        GameObject& t = filled(w, "Text", b.transform());
        auto& text = t.add_component<ui::Text>(std::string(caption));
        text.font_size = font_size;
        text.alignment = ui::TextAnchor::MiddleCenter;
        text.font_style = ui::FontStyle::Bold;
        widgets::lift(text);
    }
    return b;
}

ui::Text& bilingual(ui::Text& text, std::string_view english, std::string_view portuguese) {
    auto* lang = text.get_component<frontend::Language_script>();
    // An existing Language_script is reused, so a second call replaces the words instead of
    // leaving two components writing to one label. Both strings are set before apply shows one of
    // them.
    if (!lang) lang = &text.game_object().add_component<frontend::Language_script>();
    lang->Str_English = std::string(english);
    lang->Str_Portuguese = std::string(portuguese);
    lang->apply();
    return text;
}

ui::Text& bilingual(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                    Vec2 position, float font_size, std::string_view english,
                    std::string_view portuguese) {
    return bilingual(label(w, std::move(name), parent, anchor, size, position, font_size), english,
                     portuguese);
}

void bilingual_caption(ui::Button& b, std::string_view english, std::string_view portuguese) {
    for (Transform* c : b.transform().children()) {
        if (c->game_object().name() != "Text") continue;
        if (auto* t = c->game_object().get_component<ui::Text>())
            bilingual(*t, english, portuguese);
    }
}

GameObject& dialog(World& w, std::string name, Transform& parent, Vec2 panel_size,
                   std::string_view title_english, std::string_view title_portuguese) {
    GameObject& blocker = filled(w, std::move(name), parent);
    widgets::face(blocker, {0, 0, 0, 0.6f});
    GameObject& panel = placed(w, "Panel", blocker.transform(), {0.5f, 0.5f}, panel_size);
    auto& face = panel.add_component<ui::Image>();
    face.color = kPanel;
    face.sprite = panel_face(panel_size);
    bilingual(w, "Title_TXT", panel.transform(), {0.5f, 1}, {panel_size.x - 60, 110}, {0, -70}, 56,
              title_english, title_portuguese);
    // Hiding the blocker hides the panel with it. The caller receives the panel, so showing the
    // dialog means activating the panel's parent, not the panel.
    blocker.set_active(false);
    return panel;
}

ui::Text& timer_label(World& w, std::string name, ui::Button& button, bool below) {
    const Vec2 size{180, 56};
    GameObject& o = placed(w, std::move(name), button.transform(), {0.5f, below ? 0.0f : 1.0f},
                           size, {0, below ? -66.0f : 66.0f});
    auto& pill = o.add_component<ui::Image>();
    pill.color = {0.05f, 0.07f, 0.12f, 0.85f};
    pill.sprite = button_face(size);
    // The pill hangs on the button as a child and takes no pointer hits of its own.
    pill.raycast_target = false;
    auto& t = o.add_component<ui::Text>();
    t.font_size = 38;
    t.font_style = ui::FontStyle::Bold;
    t.alignment = ui::TextAnchor::MiddleCenter;
    o.add_component<frontend::Enable_Time_Lbl>();
    o.set_active(false);
    return t;
}

ui::AnimClip pop_then_hide(float hold) {
    constexpr float kIn = 0.4f, kOut = 0.4f;
    ui::AnimClip clip = ui::clips::pop_in(kIn);
    // With the default hold of 1 the reward is in at 0.4 s, starts fading at 1.4 s and ends at 1.8
    // s.
    const float end = kIn + hold + kOut;
    for (ui::AnimTrack& t : clip.tracks) {
        // The alpha track that pop_in brings is lengthened; its other tracks keep their keys and
        // finish with the entrance.
        if (t.property == ui::AnimProperty::Alpha) {
            t.keys.push_back({kIn + hold, Vec4(1)});
            t.keys.push_back({end, Vec4(0)});
        }
    }
    ui::AnimTrack active;
    active.property = ui::AnimProperty::Active;
    // Stepping keeps the object active right up to the end key, so it is not switched off during
    // the fade.
    active.interpolation = ui::Interpolation::Step;
    active.keys = {{0, Vec4(1)}, {end, Vec4(0)}};
    clip.tracks.push_back(std::move(active));
    return clip;
}

GameObject* find_any(const World& w, std::string_view name) {
    for (const auto& o : w.objects()) {
        // Objects waiting for destruction are skipped, so a name reused after a rebuild finds the
        // new object. Among live namesakes the first in the world's list wins.
        if (o->name() == name && !o->destroy_pending()) return o.get();
    }
    return nullptr;
}

}  // namespace manja::scenes::economy
