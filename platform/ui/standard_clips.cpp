/*
 * Builds animation clips as lists of keyframed tracks and hands them out by name. The slides,
 * scales and dialog pops move the object itself through an empty path, while the character poses
 * address parts by the paths in the rig. standard picks a builder by name and feeds it distances
 * and times from the settings. The poses loop; the others leave the clip's default wrap mode.
 */
#include "platform/ui/standard_clips.hpp"

namespace manja::ui::clips {
namespace {

constexpr std::array<std::string_view, 11> kNames{"Go",
                                                  "Come",
                                                  "Increase-Btn",
                                                  "Decrease-Btn",
                                                  "player_come_left",
                                                  "player_come_right",
                                                  "InvitationDialogShow",
                                                  "InvitationDialogHide",
                                                  "holding_firki",
                                                  "idle_standing",
                                                  "dancing"};

AnimTrack track(std::string path, AnimProperty p, std::initializer_list<Keyframe> keys,
                bool relative = false) {
    AnimTrack t;
    t.path = std::move(path);
    t.property = p;
    t.keys = keys;
    t.relative = relative;
    return t;
}

Vec4 euler(float x, float y, float z) {
    return {x, y, z, 0};
}

// A still pose: each part turned to its angles from the start.
AnimTrack hold(const std::string& part, Vec4 angles) {
    // A single key has nothing to move towards, so the part keeps these angles while the other
    // tracks sway.
    return track(part, AnimProperty::LocalEuler, {{0, angles}});
}

}  // namespace

// When relative, from and to are offsets and not anchored positions, so entries with different
// places can share one clip.
AnimClip slide(Vec2 from, Vec2 to, float seconds, bool relative) {
    AnimClip c;
    c.tracks.push_back(track("", AnimProperty::AnchoredPosition,
                             {{0, Vec4(from, 0, 0)}, {seconds, Vec4(to, 0, 0)}}, relative));
    return c;
}

AnimClip scale(float from, float to, float seconds) {
    AnimClip c;
    c.tracks.push_back(track("", AnimProperty::LocalScale,
                             {{0, Vec4(from, from, from, 0)}, {seconds, Vec4(to, to, to, 0)}}));
    return c;
}

// Overshoots and settles: over 0.3 seconds the scale reaches 1.05 at 0.21 and 1 at 0.3, while the
// fade is done by 0.15. z stays 1 throughout.
AnimClip pop_in(float seconds) {
    AnimClip c;
    c.tracks.push_back(track("", AnimProperty::LocalScale,
                             {{0, Vec4(0, 0, 1, 0)},
                              {seconds * 0.7f, Vec4(1.05f, 1.05f, 1, 0)},
                              {seconds, Vec4(1, 1, 1, 0)}}));
    c.tracks.push_back(track("", AnimProperty::Alpha, {{0, Vec4(0)}, {seconds * 0.5f, Vec4(1)}}));
    return c;
}

AnimClip pop_out(float seconds) {
    AnimClip c;
    c.tracks.push_back(
        track("", AnimProperty::LocalScale, {{0, Vec4(1, 1, 1, 0)}, {seconds, Vec4(0, 0, 1, 0)}}));
    c.tracks.push_back(track("", AnimProperty::Alpha, {{0, Vec4(1)}, {seconds, Vec4(0)}}));
    return c;
}

AnimClip holding_firki(const CharacterRig& rig) {
    // Both hands forward at chest height, the reel between them; a slow sway while flying.
    AnimClip c;
    // Each swaying track starts and ends on the same angles, at 0 and 4 seconds, so the loop has
    // no jump. A new moving track has to do the same.
    c.wrap = WrapMode::Loop;
    c.tracks.push_back(hold(rig.arm_left, euler(-70, 0, 12)));
    c.tracks.push_back(hold(rig.arm_right, euler(-65, 0, -12)));
    c.tracks.push_back(hold(rig.leg_left, euler(0, 0, 4)));
    c.tracks.push_back(hold(rig.leg_right, euler(0, 0, -4)));
    c.tracks.push_back(track(rig.body, AnimProperty::LocalEuler,
                             {{0, euler(-4, 0, 0)},
                              {1, euler(-4, 0, 3)},
                              {2, euler(-4, 0, 0)},
                              {3, euler(-4, 0, -3)},
                              {4, euler(-4, 0, 0)}}));
    c.tracks.push_back(
        track(rig.head, AnimProperty::LocalEuler,
              {{0, euler(-15, 0, 0)}, {2, euler(-18, 5, 0)}, {4, euler(-15, 0, 0)}}));
    return c;
}

AnimClip idle_standing(const CharacterRig& rig) {
    // Arms down, a little breathing.
    AnimClip c;
    // The loop is one breath of 3 seconds: arms and body lean until 1.5 and then return. Left and
    // right take z angles of opposite sign to mirror each other.
    c.wrap = WrapMode::Loop;
    c.tracks.push_back(hold(rig.leg_left, euler(0, 0, 3)));
    c.tracks.push_back(hold(rig.leg_right, euler(0, 0, -3)));
    c.tracks.push_back(track(rig.arm_left, AnimProperty::LocalEuler,
                             {{0, euler(0, 0, 6)}, {1.5f, euler(-3, 0, 8)}, {3, euler(0, 0, 6)}}));
    c.tracks.push_back(
        track(rig.arm_right, AnimProperty::LocalEuler,
              {{0, euler(0, 0, -6)}, {1.5f, euler(-3, 0, -8)}, {3, euler(0, 0, -6)}}));
    c.tracks.push_back(track(rig.body, AnimProperty::LocalEuler,
                             {{0, euler(0, 0, 0)}, {1.5f, euler(-2, 0, 0)}, {3, euler(0, 0, 0)}}));
    c.tracks.push_back(hold(rig.head, euler(0, 0, 0)));
    return c;
}

AnimClip dancing(const CharacterRig& rig) {
    // Arms up in turn, hips swaying, a hop on each beat.
    AnimClip c;
    c.wrap = WrapMode::Loop;
    // A loop is two beats, 0.8 seconds. The arms swap on each beat: at the start the left is at
    // 150 and the right at -40, and at 0.4 seconds they are at 40 and -150.
    constexpr float beat = 0.4f;
    c.tracks.push_back(
        track(rig.arm_left, AnimProperty::LocalEuler,
              {{0, euler(0, 0, 150)}, {beat, euler(0, 0, 40)}, {2 * beat, euler(0, 0, 150)}}));
    c.tracks.push_back(
        track(rig.arm_right, AnimProperty::LocalEuler,
              {{0, euler(0, 0, -40)}, {beat, euler(0, 0, -150)}, {2 * beat, euler(0, 0, -40)}}));
    c.tracks.push_back(
        track(rig.body, AnimProperty::LocalEuler,
              {{0, euler(0, 0, -10)}, {beat, euler(0, 0, 10)}, {2 * beat, euler(0, 0, -10)}}));
    // The hop is an offset of 0.12 from where the body rests, peaking at 0.2 and 0.6 seconds and
    // landing on each beat. As an absolute position it would pull the body to the zero point.
    c.tracks.push_back(track(rig.body, AnimProperty::LocalPosition,
                             {{0, Vec4(0)},
                              {beat * 0.5f, Vec4(0, 0.12f, 0, 0)},
                              {beat, Vec4(0)},
                              {beat * 1.5f, Vec4(0, 0.12f, 0, 0)},
                              {2 * beat, Vec4(0)}},
                             true));
    c.tracks.push_back(
        track(rig.head, AnimProperty::LocalEuler,
              {{0, euler(0, 0, 8)}, {beat, euler(0, 0, -8)}, {2 * beat, euler(0, 0, 8)}}));
    c.tracks.push_back(hold(rig.leg_left, euler(0, 0, 8)));
    c.tracks.push_back(hold(rig.leg_right, euler(0, 0, -8)));
    return c;
}

const std::array<std::string_view, 11>& standard_names() {
    return kNames;
}

// Names match exactly, case included. This chain and kNames are kept in step by hand: a name added
// to one must be added to the other, and the array size raised with it.
std::optional<AnimClip> standard(std::string_view name, const Settings& s) {
    const Vec2 away{s.slide_distance, 0};
    const float quick = s.seconds * 0.5f;
    // Lists leave to the left and arrive from the right: with home at 0 and a distance of 2200, Go
    // ends at x = -2200 and Come starts at 2200.
    if (name == "Go") return slide(s.home, s.home - away, s.seconds);
    if (name == "Come") return slide(s.home + away, s.home, s.seconds);
    if (name == "Increase-Btn") return scale(s.small_scale, 1, quick);
    if (name == "Decrease-Btn") return scale(1, s.small_scale, quick);
    if (name == "player_come_left") {
        return slide({-s.entry_distance, 0}, {0, 0}, s.seconds, true);
    }
    if (name == "player_come_right") return slide({s.entry_distance, 0}, {0, 0}, s.seconds, true);
    if (name == "InvitationDialogShow") return pop_in(s.seconds * 0.6f);
    if (name == "InvitationDialogHide") return pop_out(s.seconds * 0.5f);
    if (name == "holding_firki") return holding_firki(s.rig);
    if (name == "idle_standing") return idle_standing(s.rig);
    if (name == "dancing") return dancing(s.rig);
    return std::nullopt;
}

}  // namespace manja::ui::clips
