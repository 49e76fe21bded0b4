#pragma once
// Keyframed animation clips: tracks that move one property of an object (the animated object
// itself, or a descendant named by a path like "Body/Arm_L") over time. UI slides and pops and
// the characters' poses are both clips.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace manja {
class GameObject;
}

namespace manja::ui {

enum class AnimProperty : std::uint8_t {
    AnchoredPosition,  // x, y of the RectTransform
    SizeDelta,         // x, y of the RectTransform
    LocalPosition,     // x, y, z
    LocalEuler,        // x, y, z degrees
    LocalScale,        // x, y, z
    Alpha,             // x: the CanvasGroup's alpha, else every graphic's colour alpha
    Color,             // x, y, z, w: every graphic's colour
    Active             // x above 0.5: the object is active
};

enum class Interpolation : std::uint8_t { Linear, Smooth, Step };
enum class WrapMode : std::uint8_t { Once, Loop, PingPong };

struct Keyframe {
    float time = 0;
    Vec4 value{0};
};

struct AnimTrack {
    std::string path;  // "" for the animated object
    AnimProperty property = AnimProperty::LocalScale;
    std::vector<Keyframe> keys;  // in time order
    Interpolation interpolation = Interpolation::Smooth;
    // The keys are added to the value the property had when the clip started.
    bool relative = false;
};

struct AnimClip {
    std::vector<AnimTrack> tracks;
    WrapMode wrap = WrapMode::Once;

    float length() const;
};

// The track's value at `time` (held before the first key and after the last).
Vec4 sample(const AnimTrack& track, float time);

// Reading and writing a property of an object.
Vec4 read_property(GameObject& o, AnimProperty p);
void write_property(GameObject& o, AnimProperty p, Vec4 v);

}  // namespace manja::ui
