// The city around the fight: the game's roofs stand where their colliders are, no other house
// stands in them, and over the fight no house rises to the rival roofs, so the rivals and their
// strings stay in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenes/play_area/city_around.hpp"
#include "scenes/play_area/play_area_layout.hpp"

namespace manja::scenes {
namespace {

using art::Building;
using art::CityVariant;

// Two footprints overlap when their centres are closer than the sum of their half sizes on both
// axes. The comparison is strict, so houses wall to wall pass: half widths 5 and 3 with centres 8
// apart do not overlap.
bool overlap(const Building& a, const Building& b) {
    return std::abs(a.centre.x - b.centre.x) < a.half.x + b.half.x &&
           std::abs(a.centre.y - b.centre.y) < a.half.y + b.half.y;
}

class CityAroundTest : public ::testing::TestWithParam<CityVariant> {};

TEST_P(CityAroundTest, GameRoofsMeetTheirCollidersAndStandAlone) {
    const CityPlan plan = plan_city_around(GetParam());
    // The near part begins with the player's building at index 0, followed by one building for
    // each entry of kRoofs in the same order; ordinary houses come after these.
    const std::size_t roofs = 1 + layout::kRoofs.size();
    ASSERT_GT(plan.near.buildings.size(), roofs);
    ASSERT_FALSE(plan.far.buildings.empty());

    const Building& home = plan.near.buildings[0];
    // Building heights count from the street while the layout uses world heights, so the street
    // height is added. The collider's top is its centre plus half its size.
    EXPECT_FLOAT_EQ(city_street_height() + home.height(),
                    layout::kPlayerBuildingCentre.y + layout::kPlayerBuildingSize.y * 0.5f);
    for (std::size_t i = 0; i < layout::kRoofs.size(); ++i) {
        const layout::Roof& r = layout::kRoofs[i];
        const Building& b = plan.near.buildings[i + 1];
        EXPECT_FLOAT_EQ(city_street_height() + b.height(), r.top.y) << r.spawner;
        // The plan is flat: its y is the world's z.
        EXPECT_EQ(b.centre, Vec2(r.top.x, r.top.z)) << r.spawner;
    }

    for (const auto* part : {&plan.near, &plan.far}) {
        // In the near part the game roofs are skipped, as each would overlap itself; the far part
        // is checked from its first house.
        for (std::size_t i = part == &plan.near ? roofs : 0; i < part->buildings.size(); ++i) {
            const Building& house = part->buildings[i];
            for (std::size_t k = 0; k < roofs; ++k) {
                EXPECT_FALSE(overlap(house, plan.near.buildings[k]))
                    << "a house at " << house.centre.x << ", " << house.centre.y
                    << " stands in game roof " << k;
            }
        }
    }
}

TEST_P(CityAroundTest, HousesOverTheFightStayBelowTheRivalRoofs) {
    const CityPlan plan = plan_city_around(GetParam());
    float lowest_rival = 1e9f;
    float farthest = 0;
    for (const layout::Roof& r : layout::kRoofs) {
        lowest_rival = std::min(lowest_rival, r.top.y);
        farthest = std::max(farthest, r.top.z);
    }
    const std::size_t roofs = 1 + layout::kRoofs.size();
    int ahead = 0;
    for (const auto* part : {&plan.near, &plan.far}) {
        for (std::size_t i = part == &plan.near ? roofs : 0; i < part->buildings.size(); ++i) {
            const Building& house = part->buildings[i];
            // Only houses from the player's line to 20 units past the farthest roof, and within 60
            // units to either side, count as under the fight.
            if (house.centre.y < 0 || house.centre.y > farthest + 20) continue;
            if (std::abs(house.centre.x) > 60) continue;
            ++ahead;
            // The parapet stands on top of the house, so it is added before comparing with the
            // lowest rival roof.
            EXPECT_LT(city_street_height() + house.height() + art::kParapetHeight, lowest_rival)
                << "a house at " << house.centre.x << ", " << house.centre.y;
        }
    }
    // Without this count the test would also pass if the filters above had skipped all the houses.
    EXPECT_GT(ahead, 10);  // the fight is flown over a city, not an empty plain
}

INSTANTIATE_TEST_SUITE_P(Looks, CityAroundTest,
                         ::testing::Values(CityVariant::Day, CityVariant::Festival));

}  // namespace
}  // namespace manja::scenes
