/*
 * Builds the city's geometry from a finished layout, grouped into parts by material. Parts are
 * numbered in the order they are begun: walls style by style, then flat roofs, then untextured
 * props, so moving a begin_part() call would put geometry under the wrong picture. The variant's
 * light is multiplied into the wall, roof and prop tints here. Random numbers are drawn for the
 * festival strings alone.
 */
#include "platform/art/city_mesh.hpp"

#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "platform/art/mesh_builder.hpp"
#include "platform/art/random.hpp"
#include "platform/art/surface_picture.hpp"

namespace manja::art {

namespace {

constexpr Vec4 c8(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// Wall colours by day; dusk and festival light them differently.
const std::array<Vec4, 8> kWallTints{c8(250, 240, 215), c8(245, 205, 200), c8(190, 215, 235),
                                     c8(200, 230, 205), c8(250, 235, 160), c8(250, 210, 170),
                                     c8(215, 205, 235), c8(245, 245, 240)};
const std::array<Vec4, 6> kFlagColours{c8(230, 40, 60),  c8(250, 200, 30), c8(40, 170, 80),
                                       c8(40, 120, 220), c8(250, 130, 30), c8(230, 90, 170)};

// The light of each variant, multiplied into every vertex colour.
Vec4 light_of(CityVariant v) {
    switch (v) {
        case CityVariant::Day:
            return {1, 1, 1, 1};
        case CityVariant::Dusk:
            return {0.95f, 0.72f, 0.62f, 1};
        case CityVariant::Festival:
            break;
    }
    return {1.0f, 0.92f, 0.95f, 1};
}

// The palette is indexed modulo its 8 entries. For the festival, mix() with 1.35 goes past the
// tint, away from white: a channel of 0.8 becomes 1 + (0.8 - 1) * 1.35 = 0.73.
Vec4 wall_tint(const Building& b, CityVariant v) {
    Vec4 t = kWallTints[static_cast<std::size_t>(b.tint % 8)];
    // Festival walls are freshly painted: a little more colour.
    if (v == CityVariant::Festival) t = glm::mix(Vec4(1), t, 1.35f);
    return glm::clamp(t * light_of(v), Vec4(0), Vec4(1));
}

// The four walls of a box from the ground (or `base`) up to `top`, textured by floors and bays.
void walls(MeshBuilder& mb, Vec2 centre, Vec2 half, float base, float top, Vec4 tint) {
    const Vec3 up{0, 1, 0};
    const std::array<Vec3, 4> outs{Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(-1, 0, 0)};
    for (const Vec3& n : outs) {
        const Vec3 right = glm::cross(up, -n);
        // As n lies along an axis, each dot product picks one half extent: the width is half.x on
        // walls facing z and half.y on walls facing x. fabs drops the direction's sign.
        const float half_w = std::fabs(glm::dot(right, Vec3(half.x, 0, half.y)));
        const float half_d = std::fabs(glm::dot(n, Vec3(half.x, 0, half.y)));
        const Vec3 mid = Vec3(centre.x, 0, centre.y) + n * half_d;
        // The picture repeats once per bay and per floor: a wall 10 m wide and 9 m high gets u =
        // 10 / 4 = 2.5 and v = 9 / 3 = 3, with v = 0 at the top.
        const float u = 2 * half_w / kFacadeBayWidth, v = (top - base) / kFloorHeight;
        const std::array<Vec3, 4> corners{
            mid - right * half_w + up * top, mid + right * half_w + up * top,
            mid + right * half_w + up * base, mid - right * half_w + up * base};
        const std::array<Vec2, 4> uvs{Vec2(0, 0), Vec2(u, 0), Vec2(u, v), Vec2(0, v)};
        mb.face(corners, n, tint, uvs);
    }
}

void roof(MeshBuilder& mb, Vec2 centre, Vec2 half, float y, Vec4 tint) {
    const std::array<Vec3, 4> corners{Vec3(centre.x - half.x, y, centre.y + half.y),
                                      Vec3(centre.x + half.x, y, centre.y + half.y),
                                      Vec3(centre.x + half.x, y, centre.y - half.y),
                                      Vec3(centre.x - half.x, y, centre.y - half.y)};
    std::array<Vec2, 4> uvs;
    // Coordinates come from world position, so the pattern keeps its scale whatever the roof's
    // size; x = 5 gives u = 1.25.
    for (std::size_t i = 0; i < 4; ++i) uvs[i] = Vec2(corners[i].x, -corners[i].z) / kRoofTile;
    mb.face(corners, {0, 1, 0}, tint, uvs);
}

// Each side is 2 * t = 0.24 m thick and set in by t, which leaves its outer face flush with the
// building's wall. The last two boxes are shortened by 2 * t at each end to meet the first two
// without overlapping.
void parapet(MeshBuilder& mb, const Building& b, Vec4 colour) {
    const float y = b.height() + kParapetHeight / 2, t = 0.12f;
    const Vec2 c = b.centre, h = b.half;
    mb.box({c.x, y, c.y - h.y + t}, {h.x, kParapetHeight / 2, t}, colour);
    mb.box({c.x, y, c.y + h.y - t}, {h.x, kParapetHeight / 2, t}, colour);
    mb.box({c.x - h.x + t, y, c.y}, {t, kParapetHeight / 2, h.y - 2 * t}, colour);
    mb.box({c.x + h.x - t, y, c.y}, {t, kParapetHeight / 2, h.y - 2 * t}, colour);
}

void water_tank(MeshBuilder& mb, const Building& b, Vec4 light, bool black) {
    const float y = b.height();
    const Vec3 base{b.tank_at.x, y, b.tank_at.y};
    mb.box(base + Vec3(0, 0.3f, 0), {0.7f, 0.3f, 0.7f}, c8(150, 145, 140) * light);
    const Vec4 body = (black ? c8(35, 35, 40) : c8(235, 235, 225)) * light;
    mb.cylinder(base + Vec3(0, 0.6f, 0), base + Vec3(0, 1.8f, 0), 0.65f, 12, body);
    mb.cylinder(base + Vec3(0, 1.8f, 0), base + Vec3(0, 1.9f, 0), 0.2f, 8, body);
}

// A string of little paper flags from a to b, sagging in the middle.
void bunting(MeshBuilder& mb, Vec3 a, Vec3 b, ArtRng& rng) {
    const float length = glm::length(b - a);
    // Also guards the division by length below and ensures at least one flag, as 1 / 0.7 truncates
    // to 1.
    if (length < 1) return;
    const int flags = static_cast<int>(length / 0.7f);
    const float sag = 0.06f * length;
    // 4 * t * (1 - t) is 0 at both ends and 1 halfway, so the ends stay on their corners while the
    // middle of a 10 m string drops 0.6 m.
    auto at = [&](float t) { return glm::mix(a, b, t) - Vec3(0, sag * 4 * t * (1 - t), 0); };
    const Vec3 along = (b - a) / length;
    const Vec3 side = glm::normalize(glm::cross(along, Vec3(0, 1, 0)));
    constexpr int kSegments = 8;
    for (int i = 0; i < kSegments; ++i)
        mb.beam(at(static_cast<float>(i) / kSegments), at(static_cast<float>(i + 1) / kSegments),
                0.025f, 0.025f, c8(60, 50, 45), side);
    const int first_colour = rng.range(0, 5);
    for (int k = 0; k < flags; ++k) {
        const float t0 = (k + 0.15f) / flags, t1 = (k + 0.85f) / flags;
        const Vec3 p0 = at(t0), p1 = at(t1);
        const Vec3 tip = (p0 + p1) * 0.5f - Vec3(0, 0.45f, 0);
        const std::array<Vec3, 3> tri{p0, p1, tip};
        mb.two_sided_face(tri, side,
                          kFlagColours[static_cast<std::size_t>((first_colour + k) % 6)]);
    }
}

// Bit 0 of corner picks the +x side and bit 1 the +z side, so 0 and 3 are diagonal opposites. The
// 0.15 m inset puts the point on top of the parapet.
Vec3 parapet_corner(const Building& b, int corner) {
    const Vec2 s{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f};
    const Vec2 p = b.centre + s * (b.half - Vec2(0.15f));
    return {p.x, b.height() + kParapetHeight, p.y};
}

}  // namespace

MeshData city_mesh(const CityLayout& layout, CityVariant variant, std::uint64_t seed) {
    ArtRng rng(mix_seed({seed, 0x63697479u, 0x6d657368u, static_cast<std::uint64_t>(variant)}));
    const Vec4 light = light_of(variant);
    MeshBuilder mb;
    for (int style = 0; style < kFacadeStyles; ++style) {
        // Style 0 goes into the builder's first part. A part is begun even for a style that no
        // building uses, which keeps the later slot numbers fixed.
        if (style > 0) mb.begin_part();
        for (const Building& b : layout.buildings) {
            if (b.facade != style) continue;
            walls(mb, b.centre, b.half, 0, b.height(), wall_tint(b, variant));
        }
    }
    mb.begin_part();
    const Vec4 concrete = c8(230, 225, 215) * light;
    for (const Building& b : layout.buildings) {
        roof(mb, b.centre, b.half, b.height(), concrete);
        if (b.stair_room) roof(mb, b.stair_at, {1.2f, 1.1f}, b.height() + 2.4f, concrete);
    }
    mb.begin_part();
    for (const Building& b : layout.buildings) {
        const Vec4 tint = wall_tint(b, variant) * Vec4(0.88f, 0.88f, 0.88f, 1);
        if (b.parapet) parapet(mb, b, tint);
        if (b.water_tank) water_tank(mb, b, light, (b.tint + b.floors) % 3 != 0);
        if (b.stair_room) {
            const float y = b.height();
            walls(mb, b.stair_at, {1.2f, 1.1f}, y, y + 2.4f, tint);
            mb.box({b.stair_at.x, y + 1.0f, b.stair_at.y - 1.11f}, {0.45f, 1.0f, 0.02f},
                   c8(110, 70, 45) * light);
        }
    }
    if (variant == CityVariant::Festival) {
        // Strings of flags from each roof near the player to its neighbours across the street.
        std::map<std::pair<int, int>, const Building*> by_cell;
        // Rounding undoes a building's shift within its block: x = 15.2 gives 1.09, so cell 1. The
        // map's ordering also fixes the order of the random draws below.
        for (const Building& b : layout.buildings)
            by_cell[{static_cast<int>(std::lround(b.centre.x / kBlockSize)),
                     static_cast<int>(std::lround(b.centre.y / kBlockSize))}] = &b;
        for (const auto& [cell, b] : by_cell) {
            if (std::max(std::abs(cell.first), std::abs(cell.second)) > 3) continue;
            // Stepping only towards +x and +z meets each pair of neighbours once.
            for (const auto& step : {std::pair{1, 0}, std::pair{0, 1}}) {
                const auto next =
                    by_cell.find({cell.first + step.first, cell.second + step.second});
                if (next == by_cell.end() || !rng.chance(0.7f)) continue;
                // Strings run between the sides that face each other: towards +x from corner 1 or
                // 3 to the neighbour's 0 or 2, towards +z from 2 or 3 to 0 or 1.
                const int from = step.first ? rng.range(0, 1) * 2 + 1 : rng.range(0, 1) + 2;
                const int to = step.first ? rng.range(0, 1) * 2 : rng.range(0, 1);
                bunting(mb, parapet_corner(*b, from), parapet_corner(*next->second, to), rng);
            }
            // And one across the roof itself.
            if (rng.chance(0.5f)) bunting(mb, parapet_corner(*b, 0), parapet_corner(*b, 3), rng);
        }
    }
    return mb.finish();
}

}  // namespace manja::art
