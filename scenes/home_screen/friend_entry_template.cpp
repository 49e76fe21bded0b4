// One entry of the friends panel: the friend's picture, name, online marker and challenge
// button.

#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/home_screen/home_widgets.hpp"
#include "scenes/home_screen/social_canvases.hpp"
#include "social/facebook_friend_list.hpp"
#include "social/playfab_friend_script.hpp"

namespace manja::scenes {

using namespace home_ui;

namespace {

// The space one entry takes in the list. The row itself is 10 units lower, 840 by 100, which
// leaves a gap between neighbours.
constexpr Vec2 kEntry{840, 110};

// Builds one row with its neutral starting content; the row's script gets the parts that show the
// online state.
GameObject& friend_entry(World& w) {
    GameObject& row = w.create(social::Facebook_Friend_List::kFriendTemplate);
    auto& rt = row.add_component<ui::RectTransform>();
    // Anchor and pivot both lie at the top centre, so a row's position is measured down from the
    // top of its list, whatever the list's height.
    rt.anchor_min = rt.anchor_max = {0.5f, 1};
    rt.pivot = {0.5f, 1};
    rt.size_delta = {kEntry.x, kEntry.y - 10};
    row.add_component<ui::Image>().color = {0.14f, 0.2f, 0.33f, 0.95f};
    auto& e = row.add_component<social::PlayFabFriendScript>();
    Transform& t = row.transform();
    GameObject& frame = placed(w, "Avatar", t, {0, 0.5f}, {84, 84}, {16, 0});
    frame.add_component<ui::Image>().color = {0.08f, 0.1f, 0.18f, 1};
    GameObject& pic = placed(w, "FriendAvatar", frame.transform(), {0.5f, 0.5f}, {78, 78});
    // A guest picture fills the frame, so a friend without a loaded picture does not show an empty
    // square. The 78 unit picture leaves a 3 unit border of the 84 unit frame.
    pic.add_component<ui::RawImage>().texture = home_art().guest_avatar(0);
    widgets::plain_text(w, "FriendName", t, {0, 0.5f}, {330, 90}, {116, 0}, 40,
                        ui::TextAnchor::MiddleLeft);
    GameObject& dot = placed(w, "Status_Dot", t, {0, 0.5f}, {28, 28}, {452, 0});
    dot.add_component<ui::Image>().color = {0.85f, 0.2f, 0.2f, 1};
    e.statusIndicator = &dot;
    ui::Text& status = widgets::label(w, "Status_TXT", t, {0, 0.5f}, {130, 60}, {488, 0}, 26,
                                      "OFFLINE", ui::TextAnchor::MiddleLeft);
    e.statusIndicatorText = &status.game_object();
    ui::Button& invite =
        widgets::button(w, "InviteFriendButton", t, {1, 0.5f}, {190, 80}, {-16, 0}, kButtonColour);
    label(w, "Label", invite.transform(), {0.5f, 0.5f}, {180, 60}, {0, 0}, 34, "CHALLENGE",
          "DESAFIAR");
    // The row starts as offline: red dot, the word OFFLINE and a button that cannot be pressed.
    // These three belong together, so a change to the starting state has to touch them all.
    invite.interactable = false;
    return row;
}

}  // namespace

void register_friend_entry_template(World& w) {
    // The builder is handed over and not run here. The same constant names the template and the
    // object it creates, so the two cannot drift apart.
    w.register_template(social::Facebook_Friend_List::kFriendTemplate, friend_entry);
}

}  // namespace manja::scenes
