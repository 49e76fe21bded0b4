#pragma once
// The looks the play scene hands to the appearance components: kites of both regional modes,
// reels, tails, computer characters and the city, made by the game's art library and shared by
// every play scene of the run. Each material is named for what it stands for ("Kite_Mode1_4").

#include <memory>
#include <string>
#include <vector>

#include "platform/art/art_library.hpp"
#include "platform/render/material.hpp"

namespace manja::scenes {

// Kites in the shop, per regional mode; computer kites choose from every design of a mode.
inline constexpr int kShopKites = 15;
inline constexpr int kComputerKites = art::kKitesPerSet;
inline constexpr int kReels = art::kReelsPerSet;
inline constexpr int kTails = art::kTailDesigns;
inline constexpr int kCharacterCloths = 6;

art::ArtLibrary& play_area_art();

// Kites 1..count of regional mode 1 or 2.
const std::vector<render::Material>& kite_looks(int mode, int count = kShopKites);
// Reels 1..15 of a regional mode (the reel in the player's hand).
const std::vector<render::Material>& reel_looks(int mode);
// Tints over the characters' own clothes.
const std::vector<render::Material>& character_cloth_looks();

render::Material plain(std::string name, Vec4 colour);
render::Material textured(std::string name, std::shared_ptr<const art::Image> picture,
                          Vec2 scale = Vec2(1));

std::shared_ptr<const art::MeshData> box(Vec3 size, float uv_per_metre = 0);

}  // namespace manja::scenes
