// The Sandbox drawn offscreen, checked by its pixels: the sky at the top, the kite's string
// along its line, the HUD label's glyphs, and the frame through a PNG file and back.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/png.hpp"
#include "platform/render/sky.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/scene_list.hpp"
#include "tests/platform/render/gl_fixture.hpp"

namespace manja::render {
namespace {

constexpr int kW = 960, kH = 540;

class SandboxRender : public testing::GlTest {
  protected:
    // The base SetUp may skip the test, but that returns from the base function alone. Without the
    // IsSkipped() check this one would go on to create a renderer with no context.
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        // The input's screen size matches the frame drawn later, so both use the same pixels.
        input.set_screen_size(kW, kH);
        input.attach(world);
        // Input and physics are tied to the world before the scene loads, so they are in place for
        // its first step.
        physics = std::make_unique<PhysicsWorld>(world);
        scenes::register_scenes(world);
        world.scenes().load("Sandbox");
        world.step_frame(1.0 / 60);
        // Clouds drift over the top of the view; a clear sky makes its colour certain.
        world.find("Sky")->get_component<Sky>()->material.cloud_cover = 0;
        // Half a second of game time, so the tests look at a scene that is already running. The
        // cloud cover is set before it.
        for (int i = 0; i < 30; ++i) world.step_frame(1.0 / 60);
        gl::GlRendererOptions o;
        o.samples = 0;
        std::string error;
        renderer = gl::GlRenderer::create(o, error);
        ASSERT_TRUE(renderer) << error;
    }
    // gtest calls this after a skipped SetUp as well, when renderer and physics are still null and
    // reset() does nothing. The renderer goes first, while the shared context and the world both
    // still exist.
    void TearDown() override {
        renderer.reset();
        input.detach(world);
        physics.reset();
    }

    // On a missing frame this records a failure and returns an empty image, so callers don't
    // dereference an empty optional.
    art::Image draw() {
        renderer->render(world, kW, kH);
        auto frame = renderer->read_frame();
        EXPECT_TRUE(frame);
        return frame ? *frame : art::Image();
    }

    // Declared first and so destroyed last: the members below it are used with this world.
    World world;
    Input input;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<gl::GlRenderer> renderer;
};

// Compares colour per channel on the 0 to 255 scale and ignores alpha. With c.r 0.5 and tolerance
// 40, p.r may be 87 to 167.
bool near(art::Rgba p, Vec4 c, int tolerance) {
    return std::abs(p.r - int(c.r * 255)) <= tolerance &&
           std::abs(p.g - int(c.g * 255)) <= tolerance &&
           std::abs(p.b - int(c.b * 255)) <= tolerance;
}

TEST_F(SandboxRender, SkyIsBlueAcrossTheTop) {
    const art::Image frame = draw();
    ASSERT_EQ(frame.width, kW);
    // The top rows outside the HUD's panels are open sky: clearly blue.
    int blue = 0, total = 0;
    // Fifty samples, four pixels apart around the middle of the frame, in the fourth row from the
    // top.
    for (int x = kW / 2 - 100; x < kW / 2 + 100; x += 4) {
        const art::Rgba p = frame.at(x, 3);
        ++total;
        // Blue must be strong in itself and also clearly ahead of red and green, so white or grey
        // pixels don't pass.
        if (p.b > 170 && p.b > p.r + 60 && p.b > p.g + 20) ++blue;
    }
    EXPECT_EQ(blue, total);
}

TEST_F(SandboxRender, KiteStringIsDrawnAlongItsLine) {
    const art::Image frame = draw();
    const auto* line = world.find("Player_String")->get_component<LineRenderer>();
    const auto* cam = world.find("Main Camera")->get_component<Camera>();
    ASSERT_TRUE(line && cam);
    int found = 0, samples = 0;
    // Walks the string from 30% to about 95% of its length, leaving out both ends.
    for (float t = 0.3f; t <= 0.95f; t += 0.05f) {
        const Vec3 s = cam->world_to_screen_point(glm::mix(line->start, line->end, t), kW, kH);
        ASSERT_GT(s.z, 0);
        // Screen points count y from the bottom and image rows count from the top, so s.y 0
        // becomes row 539.
        const int x = int(s.x), y = kH - 1 - int(s.y);
        // The margin of 2 keeps the 5 by 5 search below inside the image.
        if (x < 2 || y < 2 || x >= kW - 2 || y >= kH - 2) continue;
        ++samples;
        bool hit = false;
        for (int dy = -2; dy <= 2 && !hit; ++dy) {
            for (int dx = -2; dx <= 2 && !hit; ++dx) {
                hit = near(frame.at(x + dx, y + dy), line->start_color, 40);
            }
        }
        found += hit;
    }
    // Without a minimum, a string that is mostly out of view would pass with 0 found out of 0.
    ASSERT_GE(samples, 8);
    EXPECT_EQ(found, samples);
}

TEST_F(SandboxRender, HudLabelShowsItsGlyphs) {
    auto* label = world.find("HUD_TXT");
    auto* text = label->get_component<ui::Text>();
    auto* rt = label->get_component<ui::RectTransform>();
    ASSERT_TRUE(text && rt);
    // Counts nearly white pixels inside the label's box. The bounds are read again on each call.
    auto bright_pixels = [&](const art::Image& img) {
        const ui::ScreenRect b = rt->screen_bounds();
        int n = 0;
        // The box is measured from the bottom of the screen: y0 500 and y1 530 become rows 10 to
        // 39.
        for (int y = kH - int(b.y1); y < kH - int(b.y0); ++y) {
            for (int x = int(b.x0); x < int(b.x1); ++x) {
                if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
                const art::Rgba p = img.at(x, y);
                n += p.r > 190 && p.g > 190 && p.b > 200;
            }
        }
        return n;
    };
    const int with_text = bright_pixels(draw());
    // rfind with position 0 can match at the start alone, so this tests for a prefix.
    EXPECT_EQ(text->text().rfind("Blinks", 0), 0u);
    // The same frame with the label emptied: the bright pixels were the letters.
    text->set_text("");
    const int without = bright_pixels(draw());
    EXPECT_GT(with_text, 300);
    // At most a twentieth may remain from whatever lies behind the label: with 400 bright pixels
    // at first, fewer than 20.
    EXPECT_LT(without, with_text / 20);
}

TEST_F(SandboxRender, FrameSurvivesAPngRoundTrip) {
    const art::Image frame = draw();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("manja-frame-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(write_png(dir / "frame.png", frame, error)) << error;
    const auto back = read_image(dir / "frame.png", error);
    // The folder goes before the ASSERT, so a failed read leaves nothing on disk.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, kW);
    EXPECT_EQ(back->height, kH);
    EXPECT_TRUE(back->pixels == frame.pixels);
}

}  // namespace
}  // namespace manja::render
