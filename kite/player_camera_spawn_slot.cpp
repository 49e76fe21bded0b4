// Where the local player flies again after a cut in an online match: both dead, the master
// client takes slot 0 and the other player slot 1; otherwise the local player moves to the slot
// neither of them holds, and both are pointed to the side the other comes in from.
#include <array>
#include <optional>
#include <string>

#include "kite/flying_kite.hpp"
#include "kite/online_match_links.hpp"
#include "kite/player_camera.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/net/network_view.hpp"
#include "rooms/score_extensions.hpp"

namespace manja::kite {

namespace {

using rooms::ScoreExtensions::GetPosition;
using rooms::ScoreExtensions::SetPosition;

// The kite of a player object is its child number 2.
constexpr std::size_t kKiteChild = 2;

FlyingKite* kite_of(GameObject* player_object) {
    if (!player_object) return nullptr;
    const auto& children = player_object->transform().children();
    if (children.size() <= kKiteChild) return nullptr;
    return children[kKiteChild]->game_object().get_component<FlyingKite>();
}

bool dead(GameObject* player_object) {
    const FlyingKite* k = kite_of(player_object);
    return k && k->isDeath;
}

void move_to(GameObject& object, const GameObject* spawn) {
    if (!spawn) return;
    object.transform().set_position_and_rotation(spawn->transform().position(),
                                                 spawn->transform().rotation());
}

const GameObject* spawn_at(const OnlineMatchLinks& links, int slot) {
    if (slot < 0 || slot >= static_cast<int>(links.Player_POS.size())) return nullptr;
    return links.Player_POS[static_cast<std::size_t>(slot)];
}

struct SlotChoice {
    int slot;       // the free slot
    int arrow;      // the hint arrow shown here
    int direction;  // the arrow the other player is told to show
};

// By the local player's slot and the other's.
std::optional<SlotChoice> free_slot(int local, int other) {
    struct Row {
        int local, other;
        SlotChoice choice;
    };
    static constexpr std::array<Row, 6> kTable{{
        {0, 1, {2, 0, 1}},
        {0, 2, {1, 1, 0}},
        {1, 0, {2, 0, 1}},
        {1, 2, {0, 1, 0}},
        {2, 0, {1, 1, 0}},
        {2, 1, {0, 0, 1}},
    }};
    for (const Row& r : kTable) {
        if (r.local == local && r.other == other) return r.choice;
    }
    return std::nullopt;
}

}  // namespace

void Player_Camera::respawn_at_new_slot() {
    OnlineMatchLinks* links = OnlineMatchLinks::current;
    auto* client = world().services().find<net::NetClient>();
    if (!links || !client || !client->in_room()) return;
    const net::Player* playerL = nullptr;
    const net::Player* playerO = nullptr;
    GameObject* rootLocalObj = nullptr;
    GameObject* otherPlayerObject = nullptr;
    const int me = client->local_player().actor_number;
    for (GameObject* object : links->all_player) {
        const auto* view = object ? object->get_component<net::NetworkView>() : nullptr;
        if (!view) continue;
        if (view->owner_actor() == me) {
            playerL = client->find_player(view->owner());
            rootLocalObj = object;
        } else {
            playerO = client->find_player(view->owner());
            otherPlayerObject = object;
        }
    }
    if (!playerL || !rootLocalObj) return;
    const bool val = dead(rootLocalObj) && dead(otherPlayerObject);
    changePositionLocalPlayer(playerL, playerO, rootLocalObj, otherPlayerObject, val);
}

void Player_Camera::changePositionLocalPlayer(const net::Player* playerL,
                                              const net::Player* playerO, GameObject* rootLocalObj,
                                              GameObject* otherPlayerObject, bool val) {
    OnlineMatchLinks* links = OnlineMatchLinks::current;
    auto* client = world().services().find<net::NetClient>();
    if (!links || !client || !playerL || !rootLocalObj) return;
    FlyingKite* local_kite = kite_of(rootLocalObj);

    if (val && playerO) {
        // The master client flies again from slot 0 and the other player from slot 1. The service
        // lets a player write only its own "Position", and the other client, whose kite is down
        // too, takes this branch for itself; so each writes its own slot.
        if (playerL->is_master_client || playerO->is_master_client) {
            links->Span_ID = playerL->is_master_client ? 0 : 1;
            SetPosition(*client, *playerL, links->Span_ID);
        }
        for (GameObject* object : links->all_player) {
            const auto* view = object ? object->get_component<net::NetworkView>() : nullptr;
            const net::Player* owner = view ? client->find_player(view->owner()) : nullptr;
            if (owner) move_to(*object, spawn_at(*links, GetPosition(*owner)));
        }
        if (local_kite) local_kite->ChangePosition();
        if (FlyingKite* other_kite = kite_of(otherPlayerObject)) other_kite->ChangePosition();
        return;
    }

    const int r = world().random().range(0, 7);
    const int L = GetPosition(*playerL);
    const int O = playerO ? GetPosition(*playerO) : -1;
    if (const auto choice = free_slot(L, O)) {
        if (r != 3) links->Span_ID = choice->slot;
        links->Show_AI_Hint_Arrow(choice->arrow);
        if (local_kite) local_kite->SendDirection(choice->direction);
    }
    log::info("lOCAL ID : " + std::to_string(L) + "OTHER ID : " + std::to_string(O));
    SetPosition(*client, *playerL, links->Span_ID);
    const net::Player* updated = client->find_player(playerL->ref());
    log::info("sET pOSITION" + std::to_string(updated ? GetPosition(*updated) : links->Span_ID));
    move_to(*rootLocalObj, spawn_at(*links, links->Span_ID));
    if (local_kite) local_kite->ChangePosition();
}

}  // namespace manja::kite
