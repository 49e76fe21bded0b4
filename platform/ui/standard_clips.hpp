#pragma once
// Ready-made clips for the game's named animations, for scenes to add to their Animation
// components: the shop lists' "Go" and "Come", the tab buttons' "Increase-Btn" and
// "Decrease-Btn", the waiting-room entries' "player_come_left" and "player_come_right", the
// invitation dialog's "InvitationDialogShow" and "InvitationDialogHide", and the rooftop
// characters' poses "holding_firki", "idle_standing" and "dancing".

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/animation_clip.hpp"

namespace manja::ui::clips {

// The parts of a character that poses turn, as paths below the character's object. A part
// that a character lacks is left out of its poses.
struct CharacterRig {
    std::string body = "Body";
    std::string head = "Body/Head";
    std::string arm_left = "Body/Arm_L";
    std::string arm_right = "Body/Arm_R";
    std::string leg_left = "Leg_L";
    std::string leg_right = "Leg_R";
};

struct Settings {
    Vec2 home{0, 0};              // anchored position of a list in view
    float slide_distance = 2200;  // how far a list goes out of view
    float entry_distance = 900;   // how far an entry comes in from
    float seconds = 0.5f;
    float small_scale = 0.85f;  // a tab button that is not selected
    CharacterRig rig;
};

// Anchored position from `from` to `to`.
AnimClip slide(Vec2 from, Vec2 to, float seconds, bool relative = false);
// Uniform local scale from `from` to `to`.
AnimClip scale(float from, float to, float seconds);
// A dialog popping in (scale and fade up) and out.
AnimClip pop_in(float seconds);
AnimClip pop_out(float seconds);
AnimClip holding_firki(const CharacterRig& rig);
AnimClip idle_standing(const CharacterRig& rig);
AnimClip dancing(const CharacterRig& rig);

// The named clip made with `settings`; nothing for another name.
std::optional<AnimClip> standard(std::string_view name, const Settings& settings = {});
const std::array<std::string_view, 11>& standard_names();

}  // namespace manja::ui::clips
