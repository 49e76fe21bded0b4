/*
 * Builds pictures, meshes and city layouts the first time they are asked for and hands out shared,
 * read-only copies of the same object after that. A request checks its numbers, forms a key from a
 * kind and two integers, and goes through picture() or mesh(), which run the maker function on a
 * miss. Numbers out of range give a null pointer and leave the cache alone. What varies at random
 * is made from the library's one seed, so matching items agree with each other.
 */
#include "platform/art/art_library.hpp"

#include "platform/art/ambience_mesh.hpp"
#include "platform/art/avatar_picture.hpp"
#include "platform/art/city_mesh.hpp"
#include "platform/art/flag_picture.hpp"
#include "platform/art/kite_mesh.hpp"
#include "platform/art/kite_picture.hpp"
#include "platform/art/reel_mesh.hpp"
#include "platform/art/reel_picture.hpp"
#include "platform/art/scenery_mesh.hpp"
#include "platform/art/surface_picture.hpp"
#include "platform/art/tail_picture.hpp"

namespace manja::art {

namespace {

// Modes start at 1. Keys for items without a mode put 0 in that place.
bool valid_mode(int mode) {
    return mode == 1 || mode == 2;
}
bool in_range(int index, int count) {
    return index >= 0 && index < count;
}

}  // namespace

ArtLibrary::ArtLibrary(ArtOptions options) : options_(std::move(options)) {}

// The maker is called on a miss alone, so it may be slow and may capture the caller's locals by
// reference: it has finished before this returns. The cached pointer shares ownership with the
// caller. The key must hold every argument that changes the result, or two different pictures
// would share one entry.
template <class Make>
ArtLibrary::Picture ArtLibrary::picture(Key key, Make&& make) {
    auto it = pictures_.find(key);
    if (it == pictures_.end())
        it = pictures_.emplace(key, std::make_shared<const Image>(make())).first;
    return it->second;
}

// The same scheme as picture(), with a separate map. A maker may use other caches, as city() does
// with the layouts.
template <class Make>
ArtLibrary::Mesh ArtLibrary::mesh(Key key, Make&& make) {
    auto it = meshes_.find(key);
    if (it == meshes_.end())
        it = meshes_.emplace(key, std::make_shared<const MeshData>(make())).first;
    return it->second;
}

// Colours given in the options come first; indices past the table get hues spread evenly round the
// circle. With 12 reels per set, index 3 would give 3 * 30 + 8 = 98 degrees. The index must not be
// negative, as only the upper end is tested here; the reel methods check it before calling.
Rgba ArtLibrary::reel_string_colour(int index) const {
    const auto& table = options_.reel_string_colours;
    if (index < static_cast<int>(table.size())) return table[static_cast<std::size_t>(index)];
    return to_rgba(hsv(static_cast<float>(index) * 360.0f / kReelsPerSet + 8, 0.8f, 0.9f));
}

ArtLibrary::Picture ArtLibrary::kite_picture(int mode, int index) {
    if (!valid_mode(mode) || !in_range(index, kKitesPerSet)) return nullptr;
    return picture({Kind::Kite, mode, index}, [&] {
        // The art:: prefix is needed: inside the class the plain name finds the member function,
        // which hides the free one.
        return art::kite_picture(kite_design(mode, index, seed()), kKitePictureSize);
    });
}

ArtLibrary::Picture ArtLibrary::tail_picture(int index) {
    if (!in_range(index, kTailDesigns)) return nullptr;
    return picture({Kind::Tail, 0, index}, [&] { return art::tail_picture(index, seed()); });
}

ArtLibrary::Picture ArtLibrary::reel_picture(int mode, int index) {
    if (!valid_mode(mode) || !in_range(index, kReelsPerSet)) return nullptr;
    return picture({Kind::Reel, mode, index}, [&] {
        const Colour thread = from_rgba(reel_string_colour(index));
        return art::reel_picture(reel_design(mode, index, thread, seed()), kIconSize);
    });
}

// Uses the same design and thread colour as reel_picture, so a reel's icon and its model match.
// The separate kind in the key keeps the two images apart for the same mode and index.
ArtLibrary::Picture ArtLibrary::reel_texture(int mode, int index) {
    if (!valid_mode(mode) || !in_range(index, kReelsPerSet)) return nullptr;
    return picture({Kind::ReelTexture, mode, index}, [&] {
        const Colour thread = from_rgba(reel_string_colour(index));
        return art::reel_texture(reel_design(mode, index, thread, seed()), kIconSize);
    });
}

ArtLibrary::Picture ArtLibrary::flag(int mode) {
    if (!valid_mode(mode)) return nullptr;
    return picture({Kind::Flag, mode, 0}, [&] { return flag_picture(mode); });
}

ArtLibrary::Picture ArtLibrary::avatar(int mode, int index) {
    if (!valid_mode(mode) || !in_range(index, kAvatarsPerSet)) return nullptr;
    return picture({Kind::Avatar, mode, index},
                   [&] { return avatar_picture(avatar_look(mode, index, seed()), kIconSize); });
}

ArtLibrary::Picture ArtLibrary::guest_avatar(int index) {
    if (!in_range(index, kGuestAvatars)) return nullptr;
    return picture({Kind::Guest, 0, index},
                   [&] { return avatar_picture(guest_look(index, seed()), kIconSize); });
}

ArtLibrary::Picture ArtLibrary::emoji(int index) {
    if (!in_range(index, kEmojiCount)) return nullptr;
    return picture({Kind::Emoji, 0, index},
                   [&] { return emoji_picture(static_cast<Emoji>(index), kIconSize); });
}

ArtLibrary::Picture ArtLibrary::medal(Medal m) {
    const int i = static_cast<int>(m);
    // The bound is the number of medals written out, so a new medal needs it raised and an entry
    // added in all_pictures. The same goes for the results, tabs and panels below.
    if (!in_range(i, 3)) return nullptr;
    return picture({Kind::Medal, 0, i}, [&] { return medal_picture(m, kIconSize); });
}

ArtLibrary::Picture ArtLibrary::result_icon(ResultMark r) {
    const int i = static_cast<int>(r);
    if (!in_range(i, 4)) return nullptr;
    return picture({Kind::Result, 0, i}, [&] { return result_picture(r, kIconSize); });
}

ArtLibrary::Picture ArtLibrary::icon(Icon icon) {
    const int i = static_cast<int>(icon);
    if (!in_range(i, kIconCount)) return nullptr;
    return picture({Kind::Icon, 0, i}, [&] { return icon_picture(icon, kIconSize); });
}

ArtLibrary::Picture ArtLibrary::tab(TabLook look) {
    const int i = static_cast<int>(look);
    if (!in_range(i, 3)) return nullptr;
    return picture({Kind::Tab, 0, i}, [&] { return tab_picture(look); });
}

ArtLibrary::Picture ArtLibrary::panel(PanelLook look) {
    const int i = static_cast<int>(look);
    if (!in_range(i, 2)) return nullptr;
    return picture({Kind::Panel, 0, i}, [&] { return panel_picture(look); });
}

ArtLibrary::Picture ArtLibrary::sky(int variant) {
    if (!in_range(variant, kSkyCount)) return nullptr;
    return picture({Kind::Sky, 0, variant},
                   [&] { return sky_picture(static_cast<Sky>(variant), seed()); });
}

ArtLibrary::Picture ArtLibrary::sky_panorama(int variant) {
    if (!in_range(variant, kSkyCount)) return nullptr;
    return picture({Kind::SkyPanorama, 0, variant},
                   [&] { return art::sky_panorama(static_cast<Sky>(variant), seed()); });
}

ArtLibrary::Picture ArtLibrary::ground_texture() {
    return picture({Kind::Ground, 0, 0}, [&] { return ground_picture(seed()); });
}

ArtLibrary::Picture ArtLibrary::rooftop_texture() {
    return picture({Kind::Rooftop, 0, 0}, [&] { return rooftop_picture(seed()); });
}

ArtLibrary::Picture ArtLibrary::facade(int style) {
    if (!in_range(style, kFacadeStyles)) return nullptr;
    return picture({Kind::Facade, 0, style}, [&] { return facade_picture(style, seed()); });
}

ArtLibrary::Mesh ArtLibrary::kite_mesh() {
    return mesh({Kind::KiteMesh, 0, 0}, [] { return art::kite_mesh(); });
}

// Shares its index range with tail_picture, so a tail's shape and picture go by the same number.
ArtLibrary::Mesh ArtLibrary::tail_mesh(int index) {
    if (!in_range(index, kTailDesigns)) return nullptr;
    return mesh({Kind::TailMesh, 0, index}, [&] { return art::tail_mesh(index); });
}

ArtLibrary::Mesh ArtLibrary::reel_mesh() {
    return mesh({Kind::ReelMesh, 0, 0}, [] { return art::reel_mesh(); });
}

ArtLibrary::Mesh ArtLibrary::character(int clothing, Pose pose) {
    const int p = static_cast<int>(pose);
    if (!in_range(clothing, kClothingVariants) || !in_range(p, 3)) return nullptr;
    // Clothing takes the key's mode place and the pose its index, so each pair has a mesh of its
    // own.
    return mesh({Kind::Character, clothing, p}, [&] { return character_mesh(clothing, pose); });
}

// Layouts are neither pictures nor meshes, so they have a map of their own, keyed by the variant
// alone.
std::shared_ptr<const CityLayout> ArtLibrary::city_layout(int variant) {
    if (!in_range(variant, kCityVariants)) return nullptr;
    auto it = layouts_.find(variant);
    if (it == layouts_.end()) {
        auto layout = std::make_shared<const CityLayout>(
            art::city_layout(static_cast<CityVariant>(variant), seed()));
        it = layouts_.emplace(variant, std::move(layout)).first;
    }
    return it->second;
}

ArtLibrary::Mesh ArtLibrary::city(int variant) {
    if (!in_range(variant, kCityVariants)) return nullptr;
    return mesh({Kind::City, 0, variant}, [&] {
        // Takes the layout from the cache, so the mesh stands exactly where the layout given to
        // other callers says. The range check above means the pointer is not null here. Building a
        // city therefore caches two items, the layout and the mesh.
        return city_mesh(*city_layout(variant), static_cast<CityVariant>(variant), seed());
    });
}

ArtLibrary::Mesh ArtLibrary::ground_plane() {
    return mesh({Kind::GroundPlane, 0, 0}, [] { return art::ground_plane(); });
}

ArtLibrary::Mesh ArtLibrary::sky_dome() {
    return mesh({Kind::SkyDome, 0, 0}, [] { return art::sky_dome(); });
}

ArtLibrary::Mesh ArtLibrary::bird(bool wings_up) {
    // The flag becomes the index, 0 for lowered wings and 1 for raised, so both meshes stay cached
    // for swapping.
    return mesh({Kind::Bird, 0, wings_up ? 1 : 0}, [&] { return bird_mesh(wings_up); });
}

ArtLibrary::Mesh ArtLibrary::plane() {
    return mesh({Kind::Plane, 0, 0}, [] { return plane_mesh(); });
}

// Makes whatever is not cached yet, so the first call does all the drawing. The loops keep to the
// ranges the methods accept, so no entry is null. The order is fixed: the kites of mode 1 fill the
// first kKitesPerSet places, those of mode 2 the next, then the tails and so on. A new kind of
// picture must be added here to be built by build_all.
std::vector<ArtLibrary::Picture> ArtLibrary::all_pictures() {
    std::vector<Picture> all;
    for (int mode = 1; mode <= 2; ++mode)
        for (int i = 0; i < kKitesPerSet; ++i) all.push_back(kite_picture(mode, i));
    for (int i = 0; i < kTailDesigns; ++i) all.push_back(tail_picture(i));
    for (int mode = 1; mode <= 2; ++mode)
        for (int i = 0; i < kReelsPerSet; ++i) all.push_back(reel_picture(mode, i));
    for (int mode = 1; mode <= 2; ++mode)
        for (int i = 0; i < kReelsPerSet; ++i) all.push_back(reel_texture(mode, i));
    for (int mode = 1; mode <= 2; ++mode) all.push_back(flag(mode));
    for (int mode = 1; mode <= 2; ++mode)
        for (int i = 0; i < kAvatarsPerSet; ++i) all.push_back(avatar(mode, i));
    for (int i = 0; i < kGuestAvatars; ++i) all.push_back(guest_avatar(i));
    for (int i = 0; i < kEmojiCount; ++i) all.push_back(emoji(i));
    for (Medal m : {Medal::Gold, Medal::Silver, Medal::Bronze}) all.push_back(medal(m));
    for (ResultMark r : {ResultMark::Win, ResultMark::Loss, ResultMark::Tie, ResultMark::None})
        all.push_back(result_icon(r));
    for (int i = 0; i < kIconCount; ++i) all.push_back(icon(static_cast<Icon>(i)));
    for (TabLook t : {TabLook::Normal, TabLook::Selected, TabLook::Highlighted})
        all.push_back(tab(t));
    for (PanelLook p : {PanelLook::Normal, PanelLook::Purchased}) all.push_back(panel(p));
    for (int i = 0; i < kSkyCount; ++i) all.push_back(sky(i));
    for (int i = 0; i < kSkyCount; ++i) all.push_back(sky_panorama(i));
    all.push_back(ground_texture());
    all.push_back(rooftop_texture());
    for (int i = 0; i < kFacadeStyles; ++i) all.push_back(facade(i));
    return all;
}

// The results are dropped on purpose, as the caches keep them; later requests for these items then
// cost a lookup. Layouts need no loop of their own, since each city makes its layout on the way.
void ArtLibrary::build_all() {
    all_pictures();
    kite_mesh();
    for (int i = 0; i < kTailDesigns; ++i) tail_mesh(i);
    reel_mesh();
    for (int c = 0; c < kClothingVariants; ++c)
        for (Pose p : {Pose::HoldingReel, Pose::Standing, Pose::Cheering}) character(c, p);
    for (int v = 0; v < kCityVariants; ++v) city(v);
    ground_plane();
    sky_dome();
    bird(false);
    bird(true);
    plane();
}

std::size_t ArtLibrary::cached_items() const {
    return pictures_.size() + meshes_.size() + layouts_.size();
}

// Adds up pixel and mesh data; layouts and the containers' own overhead are left out, so
// cached_items can count entries that add nothing here. A mesh of 24 vertices and 36 indices adds
// 24 * sizeof(Vertex) + 144.
std::size_t ArtLibrary::cached_bytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, pic] : pictures_) bytes += pic->pixels.size();
    for (const auto& [key, m] : meshes_)
        bytes += m->vertices.size() * sizeof(Vertex) + m->indices.size() * sizeof(std::uint32_t);
    return bytes;
}

}  // namespace manja::art
