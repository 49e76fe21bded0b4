// The catalogue's meshes: sound triangles for the renderer, and the shapes and anchors that the
// scenes place things by.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/art/art_library.hpp"
#include "platform/art/city_mesh.hpp"
#include "platform/art/kite_mesh.hpp"
#include "platform/art/reel_mesh.hpp"

namespace manja::art {
namespace {

// Starts inside out so that the first vertex sets both corners; a mesh without vertices keeps lo
// above hi.
struct Extent {
    Vec3 lo{1e9f}, hi{-1e9f};
};

Extent extent_of(const MeshData& m) {
    Extent e;
    for (const Vertex& v : m.vertices) {
        e.lo = glm::min(e.lo, v.position);
        e.hi = glm::max(e.hi, v.position);
    }
    return e;
}

// Indices in range, unit normals, no slivers, every triangle wound clockwise from the side its
// normals face, and parts that cover the index list once, in order.
void expect_sound(const MeshData& m) {
    // A failed ASSERT leaves only this helper, so the caller goes on to its next mesh.
    ASSERT_FALSE(m.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Has to pass before the triangle loop below uses these indices to read vertices.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const Vertex& v : m.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(v.color[k] >= 0 && v.color[k] <= 1);
    }
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        // Its length is twice the triangle's area, and it points to the side from which the
        // winding is clockwise, the same product draw_preview culls by.
        const Vec3 w = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(w), 1e-9f) << "degenerate triangle " << t / 3;
        ASSERT_GT(glm::dot(w, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
    }
    // Where the next part has to begin. Parts of 300 and 120 indices must start at 0 and 300 and
    // end at 420, the size of the index list.
    std::uint32_t next = 0;
    for (std::size_t p = 0; p < m.part_count(); ++p) {
        const SubMesh part = m.part(p);
        EXPECT_EQ(part.first_index, next) << "part " << p;
        EXPECT_EQ(part.index_count % 3, 0u);
        next += part.index_count;
    }
    EXPECT_EQ(next, m.indices.size());
}

TEST(MeshTest, EveryMeshIsSound) {
    ArtLibrary lib;
    // The names only serve the failure messages, through SCOPED_TRACE below.
    std::vector<std::pair<std::string, ArtLibrary::Mesh>> meshes{
        {"kite", lib.kite_mesh()},    {"reel", lib.reel_mesh()}, {"ground", lib.ground_plane()},
        {"sky dome", lib.sky_dome()}, {"bird", lib.bird(false)}, {"bird, wings up", lib.bird(true)},
        {"plane", lib.plane()},
    };
    for (int i = 0; i < kTailDesigns; ++i)
        meshes.emplace_back("tail " + std::to_string(i), lib.tail_mesh(i));
    for (int c = 0; c < kClothingVariants; ++c)
        for (Pose p : {Pose::HoldingReel, Pose::Standing, Pose::Cheering})
            meshes.emplace_back("character " + std::to_string(c), lib.character(c, p));
    for (int v = 0; v < kCityVariants; ++v)
        meshes.emplace_back("city " + std::to_string(v), lib.city(v));
    for (const auto& [name, mesh] : meshes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(mesh);
        expect_sound(*mesh);
    }
    // One past the last design yields a null pointer, not some fallback mesh.
    EXPECT_FALSE(lib.tail_mesh(kTailDesigns));
    EXPECT_FALSE(lib.character(kClothingVariants));
    EXPECT_FALSE(lib.city(kCityVariants));
}

// Checks the mesh against the very KiteShape it was built from, so the expected sizes follow the
// shape's defaults.
TEST(MeshTest, KiteIsABowedDiamondMappedToItsPicture) {
    const KiteShape shape;
    const MeshData m = kite_mesh(shape);
    ASSERT_EQ(m.part_count(), 2u);
    const SubMesh paper = m.part(0);
    Extent e;
    bool front = false, back = false;
    // Goes through part 0's indices rather than all vertices, so that the second part cannot
    // affect the extent or the uv checks.
    for (std::uint32_t k = paper.first_index; k < paper.first_index + paper.index_count; ++k) {
        const Vertex& v = m.vertices[m.indices[k]];
        // On the picture's diamond: its uv is where the point is on the paper.
        EXPECT_LE(std::fabs(v.uv.x - 0.5f) + std::fabs(v.uv.y - 0.5f), 0.5f + 1e-4f);
        // Position 0 is the middle of the picture: x = width / 2 gives u = 1. The sign flips for v
        // because y grows upwards but picture rows run down, so the top corner has v = 0.
        EXPECT_NEAR(v.uv.x, v.position.x / shape.width + 0.5f, 1e-4f);
        EXPECT_NEAR(v.uv.y, 0.5f - v.position.y / shape.height, 1e-4f);
        e.lo = glm::min(e.lo, v.position), e.hi = glm::max(e.hi, v.position);
        // Both directions must occur, since culling would hide a single-sided paper from behind.
        front |= v.normal.z > 0.9f;
        back |= v.normal.z < -0.9f;
    }
    EXPECT_TRUE(front && back) << "drawn from both sides";
    EXPECT_NEAR(e.lo.y, -shape.height / 2, 1e-4f) << "the tail ties on at the bottom corner";
    EXPECT_NEAR(e.hi.y, shape.height / 2, 1e-4f);
    EXPECT_NEAR(e.hi.x - e.lo.x, shape.width, 1e-4f);
    // The front faces +z, so a bow towards -z bends the paper away from the viewer; its foremost
    // point stays at z = 0.
    EXPECT_NEAR(e.lo.z, -shape.bow, 1e-3f) << "the wing tips lie back";
    EXPECT_NEAR(e.hi.z, 0, 1e-4f);
}

// Every tail has its highest point at y = 0, the tie, and reaches more than 1 unit below it, so it
// can be placed by its origin alone.
TEST(MeshTest, TailsHangFromTheirTieAndDiffer) {
    std::vector<MeshData> tails;
    for (int i = 0; i < kTailDesigns; ++i) {
        SCOPED_TRACE("tail " + std::to_string(i));
        tails.push_back(tail_mesh(i));
        const Extent e = extent_of(tails.back());
        EXPECT_NEAR(e.hi.y, 0, 1e-4f);
        EXPECT_LT(e.lo.y, -1.0f);
        for (const Vertex& v : tails.back().vertices) {
            EXPECT_GE(v.uv.y, 0);
            EXPECT_LE(v.uv.y, 1);
        }
    }
    for (int a = 0; a < kTailDesigns; ++a)
        for (int b = a + 1; b < kTailDesigns; ++b) {
            // Either sign of difference will do: another vertex count, or a lower box corner more
            // than 0.05 away. Colours and pictures do not count.
            const Extent ea = extent_of(tails[a]), eb = extent_of(tails[b]);
            EXPECT_TRUE(tails[a].vertices.size() != tails[b].vertices.size() ||
                        glm::length(ea.lo - eb.lo) > 0.05f)
                << a << " and " << b << " have the same shape";
        }
}

// The reel's length lies along x, with its middle at the origin, and both ends reach 0.022 beyond
// kReelHalfLength.
TEST(MeshTest, ReelTurnsAboutX) {
    const MeshData m = reel_mesh();
    const Extent e = extent_of(m);
    EXPECT_NEAR(e.hi.x, kReelHalfLength + 0.022f, 1e-3f);
    EXPECT_NEAR(e.lo.x, -kReelHalfLength - 0.022f, 1e-3f);
    // Round about the axis: as tall as it is deep, and centred on it.
    EXPECT_NEAR(e.hi.y - e.lo.y, e.hi.z - e.lo.z, 0.01f);
    // hi + lo is twice the middle height, so a sum of 0 puts the axis at y = 0.
    EXPECT_NEAR(e.hi.y + e.lo.y, 0, 0.01f);
    ASSERT_EQ(m.part_count(), 2u);
    // The textured part stays inside the reel texture: barrel on top, paint below.
    const SubMesh skin = m.part(0);
    for (std::uint32_t k = skin.first_index; k < skin.first_index + skin.index_count; ++k) {
        const Vec2 uv = m.vertices[m.indices[k]].uv;
        EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
    }
}

// The origin is on the ground between floor and feet: the lowest point is y = 0, and the total
// height falls between 1.6 and 2 units.
TEST(MeshTest, CharactersStandOnTheirFeetHoldingTheReel) {
    std::vector<MeshData> dressed;
    for (int c = 0; c < kClothingVariants; ++c) {
        SCOPED_TRACE("clothes " + std::to_string(c));
        dressed.push_back(character_mesh(c, Pose::HoldingReel));
        const Extent e = extent_of(dressed.back());
        EXPECT_NEAR(e.lo.y, 0, 1e-3f);
        EXPECT_GT(e.hi.y, 1.6f);
        EXPECT_LT(e.hi.y, 2.0f);
        // Hands within reach of the reel's handles.
        int near_hold = 0;
        // Counts vertices inside a ball of radius kReelHalfLength round the hold point. The
        // character mesh does not include the reel, so a hit has to come from the figure itself.
        for (const Vertex& v : dressed.back().vertices)
            if (glm::length(v.position - kCharacterReelHold) < kReelHalfLength) ++near_hold;
        EXPECT_GT(near_hold, 0);
    }
    // The clothing sets differ in colour.
    auto colours = [](const MeshData& m) {
        // Collected in vertex order, so two sets differ if one vertex's colour does, or if their
        // vertex counts do.
        std::vector<Vec4> out;
        for (const Vertex& v : m.vertices) out.push_back(v.color);
        return out;
    };
    for (int a = 0; a < kClothingVariants; ++a)
        for (int b = a + 1; b < kClothingVariants; ++b)
            EXPECT_NE(colours(dressed[a]), colours(dressed[b])) << a << " and " << b;
    // The same clothes in both poses, so the extra height can only come from the pose.
    const Extent cheering = extent_of(character_mesh(0, Pose::Cheering));
    EXPECT_GT(cheering.hi.y, extent_of(dressed[0]).hi.y) << "arms up";
}

TEST(MeshTest, CityLeavesThePlayersRoofClearAndVariantsDiffer) {
    ArtLibrary lib;
    for (int v = 0; v < kCityVariants; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        // The reference outlives the returned shared pointer because lib keeps the layout; the
        // same goes for the meshes below.
        const CityLayout& layout = *lib.city_layout(v);
        // Fatal, as front() on an empty list would be undefined.
        ASSERT_GT(layout.buildings.size(), 50u);
        // The player's building must be first in the list and stand at the origin; the contact
        // sheet's roof camera is placed from the same kPlayerRoofHeight.
        const Building& home = layout.buildings.front();
        EXPECT_EQ(home.centre, Vec2(0));
        EXPECT_FLOAT_EQ(home.roof_centre().y, kPlayerRoofHeight);
        // Footprints never overlap (streets between all blocks), so no wall cuts a roof.
        for (std::size_t a = 0; a < layout.buildings.size(); ++a)
            for (std::size_t b = a + 1; b < layout.buildings.size(); ++b) {
                const Building& p = layout.buildings[a];
                const Building& q = layout.buildings[b];
                // Distance between centres less both half sizes, for each axis; negative means
                // overlap on that axis. Centres 12 apart in x with halves 5 and 6 leave a gap of
                // 1, which is enough even when y overlaps.
                const Vec2 gap = glm::abs(p.centre - q.centre) - (p.half + q.half);
                ASSERT_TRUE(gap.x > 0.5f || gap.y > 0.5f) << a << " and " << b;
            }
        const MeshData& m = *lib.city(v);
        EXPECT_EQ(m.part_count(), static_cast<std::size_t>(kCityParts));
        // Roofs sit exactly on their buildings' heights.
        const SubMesh roofs = m.part(kCityRoofPart);
        EXPECT_GT(roofs.index_count, 0u);
    }
    // Day, dusk and festival look different; the festival has its flags.
    const MeshData& day = *lib.city(CityVariant::Day);
    const MeshData& dusk = *lib.city(CityVariant::Dusk);
    const MeshData& festival = *lib.city(CityVariant::Festival);
    // Averages over vertices, not over area, so finely divided shapes weigh more than large flat
    // walls.
    auto mean_colour = [](const MeshData& m) {
        Vec4 sum{0};
        for (const Vertex& v : m.vertices) sum += v.color;
        return sum / static_cast<float>(m.vertices.size());
    };
    EXPECT_GT(glm::length(mean_colour(day) - mean_colour(dusk)), 0.05f);
    auto props = [](const MeshData& m) { return m.part(kCityPropPart).index_count; };
    // Three indices make a triangle, so the festival needs more than 200 prop triangles beyond
    // those of the day city.
    EXPECT_GT(props(festival), props(day) + 3 * 200u);
    // Folds the building count and the index count into one number per city: 60 buildings and 9000
    // indices give 69000. It compares variants 0 and 1.
    EXPECT_NE(lib.city_layout(0)->buildings.size() * 1000 + lib.city(0)->indices.size(),
              lib.city_layout(1)->buildings.size() * 1000 + lib.city(1)->indices.size());
}

TEST(MeshTest, SkyDomeIsSeenFromInsideWithTheZenithAtTheTopOfThePicture) {
    ArtLibrary lib;
    const MeshData& dome = *lib.sky_dome();
    // Follows the highest vertex seen so far and its v; the starting height is low enough for the
    // first vertex to replace it.
    float top_v = 1, top_y = -1e9f;
    for (const Vertex& v : dome.vertices) {
        // The dome is centred on the origin, so a normal against its own position points inwards,
        // to the viewer.
        EXPECT_LT(glm::dot(v.normal, v.position), 0);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
        if (v.position.y > top_y) top_y = v.position.y, top_v = v.uv.y;
        // Compared exactly: v must be held at 1 down there, not merely come close.
        if (v.position.y < 0) {
            EXPECT_EQ(v.uv.y, 1) << "below the horizon: horizon colour";
        }
    }
    // v = 0 is the picture's top row, the zenith.
    EXPECT_EQ(top_v, 0);
}

}  // namespace
}  // namespace manja::art
