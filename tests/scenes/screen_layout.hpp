#pragma once
// What a player sees of the UI at one screen size, as boxes in screen pixels, and the faults a
// player would see in it: visible texts, controls and icons that overlap, ones cut off by the
// screen's edge, a dialog that dims the screen without taking its touches, and anything drawn
// over a dialog that is not part of it.
//
// Texts count by the extent of their drawn lines, controls (buttons, sliders, toggles, fields,
// the joystick) by their rect, icons (small pictures that take no touches) by their rect. A
// full-screen picture hides what was drawn before it: an opaque one is a background, a
// translucent one the shade of a dialog. Only what is in front of the last of them is checked
// for overlaps and edges; what is under it was checked on its own screen.

#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/ui/geometry.hpp"

namespace manja::testing {

// Two elements meant to overlap, or one left out of the check, each with its reason. Names
// match any object on an element's path (so a name can stand for a whole group).
struct MeantOverlap {
    const char* first;
    const char* second;
    const char* why;
};
struct LeftOut {
    const char* name;
    const char* why;
};

struct LayoutRules {
    std::vector<MeantOverlap> meant = {};
    std::vector<LeftOut> left_out = {};
    // Drawn over any dialog by design (what is under them still must not be).
    std::vector<LeftOut> over_dialogs = {};
};

struct ScreenItem {
    // Panels are the larger pictures texts and controls sit on: only checked against the
    // screen's edges, as what is on them is meant to overlap them.
    enum class Kind { Text, Control, Icon, Panel };
    Kind kind = Kind::Text;
    GameObject* object = nullptr;
    std::string path;   // object names from the canvas down, joined by "/"
    std::string shows;  // a text's words, for the messages
    ui::ScreenRect box;
    int layer = 0;                             // how many dialog covers were drawn before it
    const GameObject* under_dialog = nullptr;  // the dialog of its layer, if any
};

struct LayoutReport {
    std::vector<ScreenItem> items;
    int layers = 0;  // dialog covers and backgrounds drawn
    std::vector<std::string> faults;
    // Faults that only involve elements left out, for the log.
    std::vector<std::string> left_out_faults;
};

// Lays every active canvas of `world` out at `width` x `height` and reports what it finds.
LayoutReport check_layout(World& world, int width, int height, const LayoutRules& rules);

}  // namespace manja::testing
