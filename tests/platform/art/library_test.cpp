// The catalogue hands out one shared copy of each thing and makes nothing before it is asked.

#include <gtest/gtest.h>

#include "platform/art/art_library.hpp"

namespace manja::art {
namespace {

// Comparing the shared pointers compares addresses, so equality here means the very same object
// and not merely equal pixels or vertices.
TEST(ArtLibraryTest, BuildsOnRequestAndSharesWhatItBuilt) {
    ArtLibrary lib;
    EXPECT_EQ(lib.cached_items(), 0u);
    const auto kite = lib.kite_picture(2, 4);
    EXPECT_EQ(lib.cached_items(), 1u);
    EXPECT_EQ(lib.kite_picture(2, 4), kite);
    // The mode is part of what identifies a picture: the same index in the other set is another
    // object.
    EXPECT_NE(lib.kite_picture(1, 4), kite);
    const auto city = lib.city(CityVariant::Festival);
    // The enum and the plain index must lead to one cached city, here Festival and 2.
    EXPECT_EQ(lib.city(2), city);
    EXPECT_EQ(lib.city_layout(2), lib.city_layout(2));
    EXPECT_EQ(lib.character(3, Pose::Standing), lib.character(3, Pose::Standing));
    EXPECT_NE(lib.character(3, Pose::Standing), lib.character(3, Pose::Cheering));
    EXPECT_EQ(lib.emoji(Emoji::Wink), lib.emoji(static_cast<int>(Emoji::Wink)));
}

TEST(ArtLibraryTest, BuildAllMakesEverythingOnce) {
    ArtLibrary lib;
    lib.build_all();
    const std::size_t items = lib.cached_items();
    const std::size_t bytes = lib.cached_bytes();
    EXPECT_GT(items, 200u);
    EXPECT_GT(bytes, 0u);
    // A second pass must find everything cached, and listing the pictures afterwards must add
    // nothing either.
    lib.build_all();
    EXPECT_EQ(lib.cached_items(), items);
    const auto pictures = lib.all_pictures();
    EXPECT_EQ(lib.cached_items(), items);
    for (const auto& p : pictures) EXPECT_TRUE(p);
}

}  // namespace
}  // namespace manja::art
