// Writes contact sheets of all generated art as PNG files for a person to look at, when the
// environment variable MANJA_ART_SHEET_DIR names a folder; otherwise skipped. For example:
//   MANJA_ART_SHEET_DIR=art-sheets test_art --gtest_filter='ContactSheet*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/art/art_library.hpp"
#include "platform/art/city_layout.hpp"
#include "platform/art/contact_sheet.hpp"
#include "platform/art/kite_mesh.hpp"
#include "tests/platform/art/mesh_preview.hpp"

namespace manja::art {
namespace {

using Pictures = std::vector<ArtLibrary::Picture>;

// Pixels are packed RGBA, so one row spans width * 4 bytes. stb returns 0 when it cannot write the
// file; that becomes false here and fails the caller's EXPECT_TRUE, while the later sheets are
// still tried.
bool write_png(const std::filesystem::path& file, const Image& img) {
    return stbi_write_png(file.string().c_str(), img.width, img.height, 4, img.pixels.data(),
                          img.width * 4) != 0;
}

// Draws one mesh into a new square picture. The entries of `textures` go to the mesh's parts by
// position, and they and `sky` are borrowed for the length of the call only.
std::shared_ptr<const Image> view_of(const MeshData& mesh, std::vector<const Image*> textures,
                                     test::PreviewView view, int size = 256,
                                     const Image* sky = nullptr) {
    // This light blue stays visible wherever no triangle lands and no sky is given.
    auto img = std::make_shared<Image>(size, size, Rgba{170, 200, 230, 255});
    if (sky) {
        // Stretches the whole sky over the picture whatever way the camera looks, nearest pixel
        // only. Since x and y stay below size, the reads stay inside the sky: in a 512 picture,
        // column 256 reads the sky's middle column.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                img->set(x, y, sky->at(x * sky->width / size, y * (sky->height - 1) / size));
    }
    test::draw_preview(*img, mesh, textures, view);
    return img;
}

// Builds one list of pictures per sheet, in a fixed order, and writes each list as one PNG. A
// folder that cannot be made ends the test, but a sheet that fails to write only marks it failed.
TEST(ContactSheet, WritesSheetsWhenAsked) {
    const char* dir = std::getenv("MANJA_ART_SHEET_DIR");
    // An empty value counts as unset.
    if (!dir || !*dir) GTEST_SKIP() << "set MANJA_ART_SHEET_DIR to write the sheets";
    const std::filesystem::path out(dir);
    // With the error code, a failure is reported through ec instead of thrown; a folder that
    // already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    ASSERT_FALSE(ec) << ec.message();
    ArtLibrary lib;

    // Mode 1's kites come first, so index kKitesPerSet in the list is the first kite of mode 2.
    Pictures kites;
    for (int mode = 1; mode <= 2; ++mode)
        for (int i = 0; i < kKitesPerSet; ++i) kites.push_back(lib.kite_picture(mode, i));
    EXPECT_TRUE(write_png(out / "manja-kites.png", contact_sheet(kites, 128, 13)));

    Pictures shop;
    for (int i = 0; i < kTailDesigns; ++i) shop.push_back(lib.tail_picture(i));
    for (int mode = 1; mode <= 2; ++mode)
        for (int i = 0; i < kReelsPerSet; ++i) shop.push_back(lib.reel_picture(mode, i));
    // One reel texture per mode is enough here; the reels themselves are shown by their pictures
    // above.
    for (int mode = 1; mode <= 2; ++mode) shop.push_back(lib.reel_texture(mode, 0));
    for (int mode = 1; mode <= 2; ++mode) shop.push_back(lib.flag(mode));
    for (int mode = 1; mode <= 2; ++mode)
        for (int i = 0; i < kAvatarsPerSet; ++i) shop.push_back(lib.avatar(mode, i));
    for (int i = 0; i < kGuestAvatars; ++i) shop.push_back(lib.guest_avatar(i));
    EXPECT_TRUE(write_png(out / "manja-shop-people.png", contact_sheet(shop, 128, 12)));

    Pictures ui;
    for (int i = 0; i < kEmojiCount; ++i) ui.push_back(lib.emoji(i));
    for (Medal m : {Medal::Gold, Medal::Silver, Medal::Bronze}) ui.push_back(lib.medal(m));
    for (ResultMark r : {ResultMark::Win, ResultMark::Loss, ResultMark::Tie, ResultMark::None})
        ui.push_back(lib.result_icon(r));
    // The cast needs the Icon values to run from 0 to kIconCount - 1 without gaps.
    for (int i = 0; i < kIconCount; ++i) ui.push_back(lib.icon(static_cast<Icon>(i)));
    for (TabLook t : {TabLook::Normal, TabLook::Selected, TabLook::Highlighted})
        ui.push_back(lib.tab(t));
    for (PanelLook p : {PanelLook::Normal, PanelLook::Purchased}) ui.push_back(lib.panel(p));
    EXPECT_TRUE(write_png(out / "manja-interface.png", contact_sheet(ui, 128, 12)));

    Pictures surfaces;
    for (int i = 0; i < kSkyCount; ++i) surfaces.push_back(lib.sky(i));
    for (int i = 0; i < kSkyCount; ++i) surfaces.push_back(lib.sky_panorama(i));
    surfaces.push_back(lib.ground_texture());
    surfaces.push_back(lib.rooftop_texture());
    for (int i = 0; i < kFacadeStyles; ++i) surfaces.push_back(lib.facade(i));
    EXPECT_TRUE(write_png(out / "manja-surfaces.png", contact_sheet(surfaces, 256, 5)));

    // Meshes, drawn with their pictures.
    Pictures meshes;
    // The shared pointer returned here is dropped at once, so the raw pointer relies on the copy
    // that lib keeps. The library must outlive all the drawing below.
    const Image* kite = lib.kite_picture(1, 1).get();
    // Seen from the front, at positive z. The single texture goes to part 0, the paper; part 1 has
    // no entry and shows its vertex colours.
    meshes.push_back(view_of(*lib.kite_mesh(), {kite}, {{4, 2, 16}, {0, 0, 0}, 45}));
    // The eye is now at negative z, which shows the back of the paper.
    meshes.push_back(view_of(*lib.kite_mesh(), {kite}, {{-12, 3, -9}, {0, 0, 0}, 45}));
    // Tails hang down from y = 0, so the camera aims at y = -2.5 rather than at the tie.
    for (int i = 0; i < kTailDesigns; ++i)
        meshes.push_back(view_of(*lib.tail_mesh(i), {lib.tail_picture(i).get()},
                                 {{3, -2, 9}, {0, -2.5f, 0}, 50}));
    meshes.push_back(view_of(*lib.reel_mesh(), {lib.reel_texture(1, 3).get()},
                             {{0.35f, 0.25f, 0.55f}, {0, 0, 0}, 45}));
    for (int c = 0; c < kClothingVariants; ++c) {
        // A copy, because append_mesh changes its target and the library's mesh is shared.
        MeshData holding = *lib.character(c);
        // The reel's parts land after the character's. The texture list below counts on the
        // character being one part: nullptr leaves it in plain colours, and the next entry goes to
        // the reel's textured part.
        test::append_mesh(holding, *lib.reel_mesh(), kCharacterReelHold);
        meshes.push_back(view_of(holding, {nullptr, lib.reel_texture(2, c).get()},
                                 {{1.2f, 1.5f, 3.2f}, {0, 1, 0}, 40}));
    }
    meshes.push_back(
        view_of(*lib.character(2, Pose::Cheering), {}, {{1.2f, 1.5f, 3.2f}, {0, 1.1f, 0}, 40}));
    meshes.push_back(view_of(*lib.bird(false), {}, {{0.9f, 0.9f, 1.2f}, {0, 0, 0}, 50}));
    meshes.push_back(view_of(*lib.bird(true), {}, {{0, 0.4f, 1.8f}, {0, 0, 0}, 40}));
    meshes.push_back(view_of(*lib.plane(), {}, {{12, 5, 10}, {0, 0, 0}, 50}));
    EXPECT_TRUE(write_png(out / "manja-meshes.png", contact_sheet(meshes, 256, 6)));

    Pictures cities;
    // A texture's place in this list is the number of the city part it covers, so the order must
    // match the city mesh: facades first, then the rooftop. A part past the end is drawn in its
    // vertex colours.
    std::vector<const Image*> city_textures;
    for (int i = 0; i < kFacadeStyles; ++i) city_textures.push_back(lib.facade(i).get());
    city_textures.push_back(lib.rooftop_texture().get());
    // Indexed by city variant, so it needs an entry for each of the kCityVariants cities.
    const Sky skies[] = {Sky::Clear, Sky::Sunset, Sky::Evening};
    for (int v = 0; v < kCityVariants; ++v) {
        // From the player's roof, looking out where the kites fly, and from above.
        const Image* sky = lib.sky(skies[v]).get();
        // view_of returns a const picture, so it is copied into one that the city can be drawn
        // over.
        auto img = std::make_shared<Image>(
            *view_of(*lib.ground_plane(), {lib.ground_texture().get()},
                     {{0, kPlayerRoofHeight + 1.7f, -4}, {0, 14, 60}, 60}, 512, sky));
        // Each draw_preview call starts with an empty depth buffer, so the later call wins
        // wherever both draw. The ground therefore has to come first, and both calls need the same
        // camera to line up.
        test::draw_preview(*img, *lib.city(v), city_textures,
                           {{0, kPlayerRoofHeight + 1.7f, -4}, {0, 14, 60}, 60});
        cities.push_back(img);
        auto above =
            std::make_shared<Image>(*view_of(*lib.ground_plane(), {lib.ground_texture().get()},
                                             {{60, 70, -60}, {0, 0, 0}, 60}, 512));
        // Same order and same shared camera as the roof view, but without a sky the plain blue
        // remains behind the city.
        test::draw_preview(*above, *lib.city(v), city_textures, {{60, 70, -60}, {0, 0, 0}, 60});
        cities.push_back(above);
    }
    EXPECT_TRUE(write_png(out / "manja-cities.png", contact_sheet(cities, 512, 2)));
}

}  // namespace
}  // namespace manja::art
