/*
 * Checks that a frame size given as text is read whole or refused, with the smallest side chosen
 * by the caller.
 */
#include "platform/render/frame_size.hpp"

#include <gtest/gtest.h>

namespace manja::render {
namespace {

TEST(FrameSize, ParsesWxHWithinTheGivenBounds) {
    struct Case {
        const char* text;
        int min_side;
        bool ok;
        int w, h;
    };
    // The row "63x720" fails because of its minimum of 64, and 16385 is over the upper limit.
    // Spaces, signs, missing sides and trailing text are refused too.
    const Case cases[] = {
        {"1280x720", 1, true, 1280, 720}, {"1x1", 1, true, 1, 1},    {"63x720", 64, false, 0, 0},
        {"1280x", 1, false, 0, 0},        {"x720", 1, false, 0, 0},  {"1280 x720", 1, false, 0, 0},
        {"16385x10", 1, false, 0, 0},     {"-5x10", 1, false, 0, 0}, {"1280x720x2", 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = parse_frame_size(c.text, c.min_side);
        // This must be an ASSERT, since the lines below dereference the optional.
        ASSERT_EQ(size.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(size->width, c.w);
            EXPECT_EQ(size->height, c.h);
        }
    }
}

}  // namespace
}  // namespace manja::render
