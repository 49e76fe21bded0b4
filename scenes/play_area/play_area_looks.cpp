/*
 * Makes the play scene's materials and box meshes, taking their pictures from a single art library
 * created on first use. The kite, reel and cloth lists live in function statics and are filled on
 * the first request, so later callers get references to the same vectors. Designs count from 1 in
 * material names but from 0 in the calls to the library.
 */
#include "scenes/play_area/play_area_looks.hpp"

#include <map>
#include <utility>

#include "kite/string_colours.hpp"
#include "platform/render/primitives.hpp"

namespace manja::scenes {

namespace {

// The reels show their string in the string colour table's colour.
art::ArtOptions art_options() {
    art::ArtOptions o;
    for (int reel = 1; reel <= kReels; ++reel) {
        // Reel 1's colour lands at index 0, matching the n - 1 that reel_looks passes to
        // reel_texture.
        o.reel_string_colours.push_back(kite::reel_string_colour(reel));
    }
    return o;
}

// For example, "Kite_Mode" with mode 1 and n 4 gives "Kite_Mode1_4".
std::string numbered(const char* prefix, int mode, int n) {
    return std::string(prefix) + std::to_string(mode) + "_" + std::to_string(n);
}

}  // namespace

art::ArtLibrary& play_area_art() {
    static art::ArtLibrary library(art_options());
    return library;
}

render::Material plain(std::string name, Vec4 colour) {
    render::Material m;
    m.name = std::move(name);
    m.color = colour;
    return m;
}

render::Material textured(std::string name, std::shared_ptr<const art::Image> picture, Vec2 scale) {
    render::Material m;
    m.name = std::move(name);
    m.texture = std::move(picture);
    m.texture_scale = scale;
    return m;
}

const std::vector<render::Material>& kite_looks(int mode, int count) {
    // The key includes count, so a longer request for the same mode builds its own list instead of
    // growing one already handed out. References into a std::map stay valid when other keys are
    // added.
    static std::map<std::pair<int, int>, std::vector<render::Material>> made;
    auto& list = made[{mode, count}];
    if (list.empty()) {
        for (int n = 1; n <= count; ++n) {
            list.push_back(textured(numbered("Kite_Mode", mode, n),
                                    play_area_art().kite_picture(mode, n - 1)));
        }
    }
    return list;
}

const std::vector<render::Material>& reel_looks(int mode) {
    static std::map<int, std::vector<render::Material>> made;
    auto& list = made[mode];
    if (list.empty()) {
        for (int n = 1; n <= kReels; ++n) {
            // Each mode other than 2 draws from set 1, yet keeps its own list under its own key.
            list.push_back(textured("Reel_" + std::to_string(n),
                                    play_area_art().reel_texture(mode == 2 ? 2 : 1, n - 1)));
        }
    }
    return list;
}

const std::vector<render::Material>& character_cloth_looks() {
    static const std::vector<render::Material> cloths = {
        plain("Cloth_1", {1, 1, 1, 1}),         plain("Cloth_2", {1, 0.85f, 0.8f, 1}),
        plain("Cloth_3", {0.85f, 0.9f, 1, 1}),  plain("Cloth_4", {0.9f, 1, 0.85f, 1}),
        plain("Cloth_5", {1, 0.95f, 0.75f, 1}), plain("Cloth_6", {0.95f, 0.85f, 1, 1}),
    };
    return cloths;
}

std::shared_ptr<const art::MeshData> box(Vec3 size, float uv_per_metre) {
    return std::make_shared<const art::MeshData>(render::box_mesh(size, uv_per_metre));
}

}  // namespace manja::scenes
