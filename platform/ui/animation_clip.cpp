/*
 * Turns keyframe tracks into values and carries values between a Vec4 and an object's properties.
 * sample() works out a track's value without touching an object; read_property() and
 * write_property() lay each property out in the Vec4 the same way, so a value that was read can be
 * written back or serve as the base of a relative track. When the object lacks the component,
 * reading gives a neutral default and writing does nothing.
 */
#include "platform/ui/animation_clip.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

namespace manja::ui {

// Takes the latest last key among the tracks, which relies on keys being in time order. Tracks
// without keys are skipped, and a clip with no keys lasts 0.
float AnimClip::length() const {
    float len = 0;
    for (const AnimTrack& t : tracks) {
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    }
    return len;
}

Vec4 sample(const AnimTrack& track, float time) {
    const auto& k = track.keys;
    if (k.empty()) return Vec4(0);
    if (time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    // The returns above leave a time strictly between the first and last keys, so next has a key
    // before it and is not the end. Of several keys sharing a time, the last becomes a, which
    // makes the value jump there.
    const auto next = std::upper_bound(k.begin(), k.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (track.interpolation == Interpolation::Step) return a.value;
    const float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1;
    // Eases in and out: between 0 at 0 s and 10 at 2 s, time 0.5 gives u = 0.25, smoothed to
    // 0.15625, so the value is 1.5625 instead of 2.5.
    if (track.interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * u;
}

Vec4 read_property(GameObject& o, AnimProperty p) {
    Transform& t = o.transform();
    switch (p) {
        case AnimProperty::AnchoredPosition:
            if (auto* rt = o.get_component<RectTransform>())
                return Vec4(rt->anchored_position, 0, 0);
            return Vec4(0);
        case AnimProperty::SizeDelta:
            if (auto* rt = o.get_component<RectTransform>()) return Vec4(rt->size_delta, 0, 0);
            return Vec4(0);
        case AnimProperty::LocalPosition:
            return Vec4(t.local_position(), 0);
        case AnimProperty::LocalEuler:
            return Vec4(t.local_euler_angles(), 0);
        case AnimProperty::LocalScale:
            return Vec4(t.local_scale(), 0);
        case AnimProperty::Alpha:
            if (auto* g = o.get_component<CanvasGroup>()) return Vec4(g->alpha, 0, 0, 0);
            // One graphic stands for the whole object here, while writing sets every graphic on
            // it.
            if (auto* g = o.get_component<Graphic>()) return Vec4(g->color.a, 0, 0, 0);
            return Vec4(1, 0, 0, 0);
        case AnimProperty::Color:
            if (auto* g = o.get_component<Graphic>()) return g->color;
            return Vec4(1);
        case AnimProperty::Active:
            return Vec4(o.active_self() ? 1.0f : 0.0f, 0, 0, 0);
    }
    return Vec4(0);
}

void write_property(GameObject& o, AnimProperty p, Vec4 v) {
    Transform& t = o.transform();
    switch (p) {
        case AnimProperty::AnchoredPosition:
            if (auto* rt = o.get_component<RectTransform>()) rt->anchored_position = Vec2(v);
            return;
        case AnimProperty::SizeDelta:
            if (auto* rt = o.get_component<RectTransform>()) rt->size_delta = Vec2(v);
            return;
        case AnimProperty::LocalPosition:
            t.set_local_position(Vec3(v));
            return;
        case AnimProperty::LocalEuler:
            t.set_local_euler_angles(Vec3(v));
            return;
        case AnimProperty::LocalScale:
            t.set_local_scale(Vec3(v));
            return;
        case AnimProperty::Alpha:
            // A group takes the fade alone; the graphics keep their own alpha, which the group's
            // multiplies.
            if (auto* g = o.get_component<CanvasGroup>()) {
                g->alpha = v.x;
                return;
            }
            for (const auto& c : o.components()) {
                if (auto* g = dynamic_cast<Graphic*>(c.get())) g->color.a = v.x;
            }
            return;
        case AnimProperty::Color:
            for (const auto& c : o.components()) {
                if (auto* g = dynamic_cast<Graphic*>(c.get())) g->color = v;
            }
            return;
        case AnimProperty::Active:
            o.set_active(v.x > 0.5f);
            return;
    }
}

}  // namespace manja::ui
