/*
 * Checks writing images to PNG and reading them back, in memory and through files. Good images
 * must return with the same size and pixels, and bad input must give a false result with a message
 * in error. Files go into a temporary folder that the fixture makes for each test and removes
 * afterwards.
 */
#include "platform/render/png.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace manja::render {
namespace {

namespace fs = std::filesystem;

// The channels wrap at 256 (x 7 gives 7 * 37 = 259, stored as 3), so neighbouring pixels differ.
// Alpha alternates between 64 and 255, which shows up a lost alpha channel.
art::Image checker(int w, int h) {
    art::Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            img.set(x, y,
                    {std::uint8_t(x * 37), std::uint8_t(y * 91), std::uint8_t((x ^ y) * 13),
                     std::uint8_t((x + y) % 2 ? 255 : 64)});
        }
    }
    return img;
}

class PngFiles : public ::testing::Test {
  protected:
    PngFiles() {
        dir = fs::temp_directory_path() / ("manja-png-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    // Runs after a failed ASSERT too, so no folder is left behind.
    ~PngFiles() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PngFiles, RoundTripKeepsEveryPixelAndAlpha) {
    const art::Image img = checker(37, 19);  // odd sizes catch row-stride mistakes
    std::string error;
    ASSERT_TRUE(write_png(dir / "shot.png", img, error)) << error;
    // No partial file may remain beside the finished one.
    EXPECT_FALSE(fs::exists(dir / "shot.png.part"));
    const auto back = read_image(dir / "shot.png", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 19);
    EXPECT_EQ(back->pixels, img.pixels);
}

TEST_F(PngFiles, BadInputIsReportedNotDecoded) {
    std::string error;
    EXPECT_FALSE(decode_image({}, error));
    EXPECT_FALSE(error.empty());

    // A PNG cut short, as a reader polling a file being written could see it.
    auto bytes = encode_png(checker(16, 16));
    ASSERT_GT(bytes.size(), 40u);
    bytes.resize(bytes.size() / 2);
    // Cleared before each call, so a message found afterwards must come from that call.
    error.clear();
    EXPECT_FALSE(decode_image(bytes, error));
    EXPECT_FALSE(error.empty());

    error.clear();
    EXPECT_FALSE(read_image(dir / "missing.png", error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);

    error.clear();
    EXPECT_FALSE(write_png(dir / "empty.png", art::Image(), error));
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
    error.clear();
    // The parent folders don't exist, and write_png reports that instead of creating them.
    EXPECT_FALSE(write_png(dir / "no" / "such" / "folder.png", checker(2, 2), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace manja::render
