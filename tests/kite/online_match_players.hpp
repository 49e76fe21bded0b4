#pragma once
// The players of an online match in one process, each with a world of its own wired like the
// game's (preference store, device, physics, a real client of manja-server). Each world has the
// match's stage: three spawn points, the local view the player object hands its string to, and
// a stand-in for the match manager's links.
//
// The kites' class-wide fields describe one local kite per process, as in the game; each player
// keeps a copy and swaps it in while its world runs.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kite/camera_follow.hpp"
#include "kite/flying_kite.hpp"
#include "kite/kite_cut_detection_online.hpp"
#include "kite/online_match_links.hpp"
#include "kite/player_camera.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/net/enet_net_client.hpp"
#include "platform/net/network_view.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "rooms/score_extensions.hpp"
#include "scenes/online_match/online_player.hpp"
#include "state/match_flags.hpp"
#include "state/pref_keys.hpp"

namespace manja::kite::testing {

// The class-wide fields of the kite parts and the match flags, as one player's process has them.
struct ClassWide {
    float val_dhil = 10, val_khech = 10, temp_dhil = 0, temp_khech = 0;
    int kite_patch = 0;
    float distance = 0;
    int cuts = 0, target = 5, ai_score = 0;
    bool firki_dhil = false, firki_khech = false;
    float health = 100;
    Player_Camera* view = nullptr;
    OnlineMatchLinks* links = nullptr;
    std::array<int, 4> flags{};

    static ClassWide capture() {
        using F = state::MatchFlags;
        return {FlyingKite::Val_Dhil,
                FlyingKite::Val_Khech,
                FlyingKite::TEMP_Val_Dhil,
                FlyingKite::TEMP_Val_Khech,
                FlyingKite::KitePatch,
                Player_Camera::distance,
                Player_Camera::TotalKite_Cutting,
                Player_Camera::Kite_LVL_Target,
                Player_Camera::Offline_AI_score,
                Player_Camera::Firki_Dhil,
                Player_Camera::Firki_Khech,
                Player_Camera::Health,
                Player_Camera::instance,
                OnlineMatchLinks::current,
                {F::CHK_ALERT_OPEN, F::CHK_PauseALERT_OPEN, F::CHK_GameOver, F::CHK_ShowResult}};
    }
    void restore() const {
        using F = state::MatchFlags;
        FlyingKite::Val_Dhil = val_dhil;
        FlyingKite::Val_Khech = val_khech;
        FlyingKite::TEMP_Val_Dhil = temp_dhil;
        FlyingKite::TEMP_Val_Khech = temp_khech;
        FlyingKite::KitePatch = kite_patch;
        Player_Camera::distance = distance;
        Player_Camera::TotalKite_Cutting = cuts;
        Player_Camera::Kite_LVL_Target = target;
        Player_Camera::Offline_AI_score = ai_score;
        Player_Camera::Firki_Dhil = firki_dhil;
        Player_Camera::Firki_Khech = firki_khech;
        Player_Camera::Health = health;
        Player_Camera::instance = view;
        OnlineMatchLinks::current = links;
        F::CHK_ALERT_OPEN = flags[0];
        F::CHK_PauseALERT_OPEN = flags[1];
        F::CHK_GameOver = flags[2];
        F::CHK_ShowResult = flags[3];
    }
};

// What the kites see of the match manager: its spawn points and player list, and the arrows it
// was asked to show.
class StageLinks : public Component, public OnlineMatchLinks {
  public:
    std::vector<int> arrows;
    void Show_AI_Hint_Arrow(int val) override { arrows.push_back(val); }
    void awake() override { current = this; }
    void on_destroy() override {
        if (current == this) current = nullptr;
    }
};

// Spawn points: the master's slot at the origin looking ahead, the other two on roofs to the
// right and left looking across the master's sky, so every pair of strings can cross.
struct SpawnPlace {
    Vec3 position;
    float yaw;
};
inline constexpr std::array<SpawnPlace, 3> kSpawnPlaces{{
    {{0, 0, 0}, 0},
    {{30, 0, 20}, -90},
    {{-30, 0, 26}, 90},
}};

struct MatchPlayer {
    MatchPlayer(const std::string& address, std::string nick_name) : nick(std::move(nick_name)) {
        net::EnetClientSettings s;
        s.address = *net::parse_service_address(address);
        client = std::make_unique<net::EnetNetClient>(world, s);
        Services& services = world.services();
        services.provide<prefs::PrefStore>(&prefs);
        services.provide<device::Device>(&device);
        services.provide<net::NetClient>(client.get());
        physics = std::make_unique<PhysicsWorld>(world);
        pref::ONLINE_MODE.set(prefs, 1);
        pref::IND_PAK_MODE_SELECT.set(prefs, 1);
        pref::Selected_Kite_MODE(1).set(prefs, 4);
        pref::Selected_Reel_MODE(1).set(prefs, 6);
        scenes::register_online_player(world);
        state.restore();
        world.build([&] {
            view = &scenes::build_online_view(world);
            GameObject& manager = world.create("Player_Spawner");
            links = &manager.add_component<StageLinks>();
            for (std::size_t i = 0; i < kSpawnPlaces.size(); ++i) {
                GameObject& point = world.create("Player_POS_" + std::to_string(i));
                point.transform().set_position(kSpawnPlaces[i].position);
                point.transform().set_euler_angles({0, kSpawnPlaces[i].yaw, 0});
                links->Player_POS[i] = &point;
            }
        });
        state = ClassWide::capture();
    }
    ~MatchPlayer() {
        client->disconnect();
        state.restore();
    }

    // Runs `fn` with this player's class-wide fields in place.
    template <class Fn>
    decltype(auto) as(Fn&& fn) {
        state.restore();
        struct Keep {
            ClassWide& s;
            ~Keep() { s = ClassWide::capture(); }
        } keep{state};
        return fn();
    }

    const net::Player& me() const { return client->local_player(); }
    // This client's copy of the player object of `owner` (the local one for its own actor).
    GameObject* player_object(int owner) const {
        for (auto* v : world.find_objects_of_type<net::NetworkView>()) {
            if (v->network_created() && v->owner_actor() == owner &&
                v->game_object().get_component_in_children<FlyingKite>()) {
                return &v->game_object();
            }
        }
        return nullptr;
    }
    FlyingKite* kite_of(int owner) const {
        GameObject* o = player_object(owner);
        return o ? o->get_component_in_children<FlyingKite>(true) : nullptr;
    }
    FlyingKite& kite() const { return *kite_of(me().actor_number); }
    kite_cut_detection_Online* detector() const {
        GameObject* o = player_object(me().actor_number);
        return o ? o->get_component_in_children<kite_cut_detection_Online>() : nullptr;
    }
    int score_of(int actor) const {
        const net::Player* p = client->find_player(net::PlayerRef{actor});
        return p ? rooms::ScoreExtensions::GetScore(*p) : -1;
    }

    std::string nick;
    prefs::PrefStore prefs;
    device::RecordingDevice device;
    World world;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<net::EnetNetClient> client;
    Player_Camera* view = nullptr;
    StageLinks* links = nullptr;
    ClassWide state;
};

}  // namespace manja::kite::testing
