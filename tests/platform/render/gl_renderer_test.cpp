/*
 * Draws small scenes with the OpenGL renderer and judges them by pixels read back and by the
 * renderer's own counters. The GL tests share one offscreen context from the fixture, while each
 * makes its own renderer and world. A test builds the scene, steps the world, renders, and then
 * reads the frame or the stats, which describe the latest render. The last test uses the null
 * renderer instead, which needs no context but still counts meshes and answers screen captures.
 */
#include "platform/render/gl/gl_renderer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/png.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/screen_capture.hpp"
#include "tests/platform/render/gl_fixture.hpp"

namespace manja::render {
namespace {

constexpr int kW = 160, kH = 90;

// EXPECT only records a failure here, so a null renderer can be returned and each caller has to
// ASSERT on it before use.
std::unique_ptr<gl::GlRenderer> make_renderer() {
    gl::GlRendererOptions o;
    o.samples = 0;  // exact pixels
    o.shadow_map_size = 0;
    std::string error;
    auto r = gl::GlRenderer::create(o, error);
    EXPECT_TRUE(r) << error;
    return r;
}

Camera& camera(World& w, Vec3 at, Vec3 look, Vec4 clear) {
    auto& o = w.create("cam");
    o.transform().set_position(at);
    o.transform().look_at(look);
    auto& c = o.add_component<Camera>();
    c.clear_color = clear;
    c.clear = CameraClear::Color;
    return c;
}

// Takes fractions of the frame, so tests don't depend on its size: fx 0.3 in a frame 160 wide is
// int(0.3 * 159), column 47. A fraction of 1 gives the last column, not one past it.
art::Rgba pixel(const art::Image& img, float fx, float fy) {
    return img.at(int(fx * (img.width - 1)), int(fy * (img.height - 1)));
}

using GlRendererTest = testing::GlTest;

TEST_F(GlRendererTest, CopiesOfOneMeshBatchIntoOneDrawWhateverTheirTint) {
    auto r = make_renderer();
    ASSERT_TRUE(r);
    World w;
    camera(w, {0, 0, -20}, {0, 0, 0}, {0, 0, 0, 1});
    const auto cube = std::make_shared<const art::MeshData>(box_mesh());
    for (int i = 0; i < 60; ++i) {
        auto& o = w.create("cube");
        // Ten columns by six rows, x from -5 to 4 and y from -3 to 2; cube 37 stands at (2, 0).
        o.transform().set_position({float(i % 10) - 5, float(i / 10) - 3, 0});
        auto& m = o.add_component<MeshRenderer>();
        m.mesh = cube;
        Material mat;
        // A different colour for each cube, so the single draw call expected below can't come from
        // equal materials. What the cubes share is the mesh pointer.
        mat.color = {float(i) / 60, 0.5f, 1 - float(i) / 60, 1};
        m.materials = {mat};
    }
    // Behind the camera: culled, not drawn.
    for (int i = 0; i < 5; ++i) {
        auto& o = w.create("behind");
        o.transform().set_position({0, 0, -40});
        o.add_component<MeshRenderer>().mesh = cube;
        o.get_component<MeshRenderer>()->materials = {Material{}};
    }
    w.step_frame(1.0 / 60);
    r->render(w, kW, kH);
    EXPECT_EQ(r->stats().meshes, 60);
    EXPECT_EQ(r->stats().culled, 5);
    EXPECT_EQ(r->stats().draw_calls, 1);
    // A box has 6 faces of 2 triangles, so 60 cubes give 720; the culled ones add nothing.
    EXPECT_EQ(r->stats().triangles, 60 * 12);
}

TEST_F(GlRendererTest, TextureOffsetScrollsAndMaterialSlotsSwap) {
    auto r = make_renderer();
    ASSERT_TRUE(r);
    World w;
    // A picture red on its left half and green on its right, on a quad as wide as the view.
    camera(w, {0, 0, -1.95f}, {0, 0, 0}, {0, 0, 0, 1});
    auto pic = std::make_shared<art::Image>(16, 2);
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 2; ++y) {
            pic->set(x, y, x < 8 ? art::Rgba{255, 0, 0, 255} : art::Rgba{0, 255, 0, 255});
        }
    }
    auto& o = w.create("screen");
    auto& m = o.add_component<MeshRenderer>();
    m.mesh = std::make_shared<const art::MeshData>(billboard_quad({4, 4}));
    Material mat;
    // Unlit, so the pixels show the picture's own colours without shading.
    mat.unlit = true;
    mat.texture = pic;
    m.materials = {mat};
    w.step_frame(1.0 / 60);

    // Renders again on each call, so a changed material shows without another step of the world.
    auto colour_at = [&](float fx) {
        r->render(w, kW, kH);
        return pixel(*r->read_frame(), fx, 0.5f);
    };
    const art::Rgba left = colour_at(0.3f);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.g, 60);
    m.material(0)->texture_offset = {0.5f, 0};  // half a picture: the halves trade places
    // The same pixel now samples half a picture further on: about 0.3 across becomes 0.8, which
    // lies in the green half.
    const art::Rgba shifted = colour_at(0.3f);
    EXPECT_LT(shifted.r, 60);
    EXPECT_GT(shifted.g, 200);

    Material blue;
    blue.unlit = true;
    blue.color = {0, 0, 1, 1};
    // The new material has no texture, so the slot's old picture must be gone along with its tint.
    m.set_material(0, blue);
    const art::Rgba swapped = colour_at(0.3f);
    EXPECT_GT(swapped.b, 200);
    EXPECT_LT(swapped.r + swapped.g, 40);
}

TEST_F(GlRendererTest, EachPartOfAMeshWearsItsOwnMaterialSlot) {
    auto r = make_renderer();
    ASSERT_TRUE(r);
    World w;
    camera(w, {0, 0, -1.95f}, {0, 0, 0}, {0, 0, 0, 1});
    // Two quads side by side, each its own part.
    art::MeshData two = billboard_quad({2, 4});
    append_mesh(two, billboard_quad({2, 4}), {2, 0, 0});
    // The quads span x -1 to 1 and 1 to 3 after the append. Moving both left by 1 puts the seam at
    // x 0, the middle of the frame.
    for (auto& v : two.vertices) v.position.x -= 1;
    // Each part is a start and a count: a quad is two triangles, so 6 indices, and the second part
    // begins at 6.
    two.parts = {{0, 6}, {6, 6}};
    auto& o = w.create("two");
    auto& m = o.add_component<MeshRenderer>();
    m.mesh = std::make_shared<const art::MeshData>(two);
    Material red, green;
    red.unlit = green.unlit = true;
    red.color = {1, 0, 0, 1};
    green.color = {0, 1, 0, 1};
    m.materials = {red, green};
    w.step_frame(1.0 / 60);
    r->render(w, kW, kH);
    auto frame = r->read_frame();
    EXPECT_EQ(pixel(*frame, 0.25f, 0.5f), (art::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(*frame, 0.75f, 0.5f), (art::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(r->stats().draw_calls, 2);
    m.materials.resize(1);  // the second part has no material now: not drawn
    r->render(w, kW, kH);
    frame = r->read_frame();
    EXPECT_EQ(pixel(*frame, 0.25f, 0.5f), (art::Rgba{255, 0, 0, 255}));
    // Black is the camera's clear colour, which shows where the second quad was.
    EXPECT_EQ(pixel(*frame, 0.75f, 0.5f), (art::Rgba{0, 0, 0, 255}));
}

// read_frame() is empty until the first render. After that it has the requested size, even when no
// camera drew into it.
TEST_F(GlRendererTest, SceneWithoutCamerasStillDrawsAFrame) {
    auto r = make_renderer();
    ASSERT_TRUE(r);
    World w;
    EXPECT_FALSE(r->read_frame()) << "nothing drawn yet";
    r->render(w, kW, kH);
    const auto frame = r->read_frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, kW);
    EXPECT_EQ(frame->height, kH);
}

TEST(NullRenderer, CountsTheFrameAndAnswersCapturesWithTheClearColour) {
    // The random suffix keeps test runs that overlap out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("manja-null-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    World w;
    camera(w, {0, 0, -5}, {0, 0, 0}, {1, 0, 0, 1});
    auto& o = w.create("cube");
    o.add_component<MeshRenderer>().mesh = std::make_shared<const art::MeshData>(box_mesh());
    o.get_component<MeshRenderer>()->materials = {Material{}};
    NullRenderer r;
    ScreenCapture capture;
    r.set_screen_capture(&capture);
    bool done = false;
    // The request waits until a render answers it, which is why done and pending() are checked
    // after r.render().
    capture.capture_to_file(dir / "Photo_1.png", [&](bool ok, const std::string&) { done = ok; });
    w.step_frame(1.0 / 60);
    r.render(w, 64, 32);
    EXPECT_TRUE(done);
    EXPECT_FALSE(capture.pending());
    EXPECT_EQ(r.stats().meshes, 1);
    std::string error;
    const auto img = read_image(dir / "Photo_1.png", error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 64);
    // The camera's red clear colour fills the picture; the cube is counted in the stats but not
    // painted.
    EXPECT_EQ(img->at(10, 10), (art::Rgba{255, 0, 0, 255}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace manja::render
