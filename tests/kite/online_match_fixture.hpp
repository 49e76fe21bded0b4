#pragma once
// Two (or more) players of an online match in one process, each with a world of its own wired
// like the game's (preference store, device, physics, a real client), meeting through a real
// manja-server on loopback. Each world has the match's stage: three spawn points, the local view
// the player object hands its string to, and a stand-in for the match manager's links. Every
// player creates its player object through the template and the network.
//
// The kites' class-wide fields describe one local kite per process, as in the game; the fixture
// keeps a copy per player and swaps it in while that player's world runs.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kite/camera_follow.hpp"
#include "kite/flying_kite.hpp"
#include "kite/kite_cut_detection_online.hpp"
#include "kite/online_match_links.hpp"
#include "kite/player_camera.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/net/enet_net_client.hpp"
#include "platform/net/network_view.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "rooms/score_extensions.hpp"
#include "scenes/online_match/online_player.hpp"
#include "server/embedded_server.hpp"
#include "state/match_flags.hpp"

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
        prefs.set_int("ONLINE_MODE", 1);
        prefs.set_int("IND_PAK_MODE_SELECT", 1);
        prefs.set_int("Selected_Kite_MODE_1", 4);
        prefs.set_int("Selected_Reel_MODE_1", 6);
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

class OnlineMatchTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        log::set_min_level(log::Level::Warning);
        std::string error;
        server_ = server::EmbeddedServer::start(error);
        ASSERT_TRUE(server_) << error;
    }
    void TearDown() override {
        players_.clear();
        ClassWide{}.restore();
        log::set_min_level(log::Level::Info);
    }

    MatchPlayer& add_player(const std::string& nick) {
        players_.push_back(std::make_unique<MatchPlayer>(server_->address(), nick));
        MatchPlayer& p = *players_.back();
        EXPECT_TRUE(p.client->connect(std::string(net::protocol::kGameVersion), nick));
        EXPECT_TRUE(until([&] { return p.client->connected(); })) << nick;
        return p;
    }

    // One frame of every world at the pace of the real clock, which the server time follows:
    // `each` runs in every world's frame, with its fields in place, before the world steps.
    void frame(const std::function<void(MatchPlayer&)>& each = {}) {
        next_frame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kFrame));
        const auto now = std::chrono::steady_clock::now();
        if (next_frame_ < now) next_frame_ = now;
        std::this_thread::sleep_until(next_frame_);
        for (auto& p : players_) {
            p->as([&] {
                p->client->service();
                if (each) each(*p);
                p->world.step_frame(kFrame);
            });
        }
    }
    void play(double seconds, const std::function<void(MatchPlayer&)>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) frame(each);
    }
    bool until(const std::function<bool()>& done, double seconds = 10,
               const std::function<void(MatchPlayer&)>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            frame(each);
            if (done()) return true;
        }
        return false;
    }

    // The first player creates the room, the others join; every player then creates its
    // player object at its slot (the master at 0, the others from 1) and the stage lists them.
    void start_match(int players = 2) {
        std::vector<MatchPlayer*> ps;
        for (int i = 0; i < players; ++i) ps.push_back(&add_player(i == 0 ? "Asha" : "Bilal"));
        net::RoomOptions o;
        o.max_players = static_cast<std::uint8_t>(players + 1);
        ASSERT_TRUE(ps[0]->client->create_room("4821", o));
        ASSERT_TRUE(until([&] { return ps[0]->client->in_room(); }));
        for (int i = 1; i < players; ++i) {
            ASSERT_TRUE(ps[static_cast<std::size_t>(i)]->client->join_room("4821"));
        }
        ASSERT_TRUE(until([&] {
            for (auto* p : ps) {
                if (!p->client->in_room() ||
                    p->client->room()->players.size() != static_cast<std::size_t>(players)) {
                    return false;
                }
            }
            return true;
        }));
        for (int i = 0; i < players; ++i) spawn(*ps[static_cast<std::size_t>(i)], i);
        ASSERT_TRUE(until([&] {
            for (auto* p : ps) {
                for (auto* q : ps) {
                    if (!p->player_object(q->me().actor_number)) return false;
                }
            }
            return true;
        }));
        for (auto* p : ps) list_players(*p);
    }

    void spawn(MatchPlayer& p, int slot) {
        p.as([&] {
            p.links->Span_ID = slot;
            const Transform& at = p.links->Player_POS[static_cast<std::size_t>(slot)]->transform();
            ASSERT_TRUE(
                p.client->instantiate(scenes::kOnlinePlayerTemplate, at.position(), at.rotation()));
            rooms::ScoreExtensions::SetPosition(*p.client, p.me(), slot);
        });
    }

    // As the manager's "getPlayer" does: the roots of every string tagged "Player".
    void list_players(MatchPlayer& p) {
        p.links->all_player.clear();
        for (GameObject* o : p.world.find_all_with_tag("Player")) {
            p.links->all_player.push_back(&o->transform().root().game_object());
        }
    }

    MatchPlayer& player(std::size_t i) { return *players_[i]; }

    std::unique_ptr<server::EmbeddedServer> server_;
    std::vector<std::unique_ptr<MatchPlayer>> players_;
    std::chrono::steady_clock::time_point next_frame_ = std::chrono::steady_clock::now();
};

}  // namespace manja::kite::testing
