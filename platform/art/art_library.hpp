#pragma once
// The game's catalogue of generated art. Everything is made on first request and kept, so a
// scene pays only for what it shows, and two requests for the same thing share one picture or
// mesh. Main thread only, like the rest of the engine.
//
// Regional sets are the modes 1 and 2. Indexes count from 0: the game's 1-based kite, reel and
// avatar numbers are passed as number - 1. Anything out of range answers nullptr.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/art/award_picture.hpp"
#include "platform/art/character_mesh.hpp"
#include "platform/art/city_layout.hpp"
#include "platform/art/emoji_picture.hpp"
#include "platform/art/icon_picture.hpp"
#include "platform/art/image.hpp"
#include "platform/art/kite_mesh.hpp"
#include "platform/art/mesh_data.hpp"
#include "platform/art/sky_picture.hpp"
#include "platform/art/surface_picture.hpp"
#include "platform/art/tab_picture.hpp"

namespace manja::art {

inline constexpr std::uint64_t kDefaultArtSeed = 0x4d414e4a41ull;
inline constexpr int kKitesPerSet = 39;      // the shop's first 15, the rest for computer kites
inline constexpr int kShopItemsPerSet = 15;  // kites and reels listed in the shop
inline constexpr int kReelsPerSet = 15;
inline constexpr int kAvatarsPerSet = 8;
inline constexpr int kGuestAvatars = 4;

inline constexpr int kKitePictureSize = 256;
inline constexpr int kIconSize = 128;

struct ArtOptions {
    std::uint64_t seed = kDefaultArtSeed;
    // String colour of reel 1, 2, ... (the game's string colour table), shown on the reels.
    // Reels past the end of the list get colours of their own.
    std::vector<Rgba> reel_string_colours;
};

class ArtLibrary {
  public:
    using Picture = std::shared_ptr<const Image>;
    using Mesh = std::shared_ptr<const MeshData>;

    explicit ArtLibrary(ArtOptions options = {});

    std::uint64_t seed() const { return options_.seed; }

    // Pictures.
    Picture kite_picture(int mode, int index);
    Picture tail_picture(int index);
    Picture reel_picture(int mode, int index);  // shop icon
    Picture reel_texture(int mode, int index);  // for reel_mesh()
    Picture flag(int mode);
    Picture avatar(int mode, int index);
    Picture guest_avatar(int index);
    Picture emoji(int index);
    Picture emoji(Emoji e) { return emoji(static_cast<int>(e)); }
    Picture medal(Medal m);
    Picture result_icon(ResultMark r);
    Picture icon(Icon i);
    Picture tab(TabLook look);
    Picture panel(PanelLook look);
    Picture sky(int variant);
    Picture sky(Sky s) { return sky(static_cast<int>(s)); }
    Picture sky_panorama(int variant);
    Picture ground_texture();
    Picture rooftop_texture();
    Picture facade(int style);

    // Meshes.
    Mesh kite_mesh();
    Mesh tail_mesh(int index);
    Mesh reel_mesh();
    Mesh character(int clothing, Pose pose = Pose::HoldingReel);
    Mesh city(int variant);
    Mesh city(CityVariant v) { return city(static_cast<int>(v)); }
    std::shared_ptr<const CityLayout> city_layout(int variant);
    Mesh ground_plane();
    Mesh sky_dome();
    Mesh bird(bool wings_up = false);
    Mesh plane();

    // Makes everything at once (a loading screen, a tool), so later requests only look up.
    void build_all();
    // Every picture, in catalogue order (kites of set 1, of set 2, tails, reels, ...).
    std::vector<Picture> all_pictures();

    std::size_t cached_items() const;
    std::size_t cached_bytes() const;

  private:
    enum class Kind {
        Kite,
        Tail,
        Reel,
        ReelTexture,
        Flag,
        Avatar,
        Guest,
        Emoji,
        Medal,
        Result,
        Icon,
        Tab,
        Panel,
        Sky,
        SkyPanorama,
        Ground,
        Rooftop,
        Facade,
        KiteMesh,
        TailMesh,
        ReelMesh,
        Character,
        City,
        Layout,
        GroundPlane,
        SkyDome,
        Bird,
        Plane,
    };
    using Key = std::tuple<Kind, int, int>;

    template <class Make>
    Picture picture(Key key, Make&& make);
    template <class Make>
    Mesh mesh(Key key, Make&& make);
    Rgba reel_string_colour(int index) const;

    ArtOptions options_;
    std::map<Key, Picture> pictures_;
    std::map<Key, Mesh> meshes_;
    std::map<int, std::shared_ptr<const CityLayout>> layouts_;
};

}  // namespace manja::art
