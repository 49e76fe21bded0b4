/*
 * Answers two questions for the kites' remote calls by joining the room's player records with the
 * scene. A spawn point comes from the player's slot number, and a sender counts as a player once a
 * living kite here belongs to them.
 */
#include "kite/online_match_players.hpp"

#include "kite/flying_kite.hpp"
#include "kite/online_match_links.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "rooms/score_extensions.hpp"

namespace manja::kite {

GameObject* spawn_point_of(World& world, net::PlayerRef player) {
    const OnlineMatchLinks* links = OnlineMatchLinks::current;
    const auto* client = world.services().find<net::NetClient>();
    if (!links || !client) return nullptr;
    const net::Player* record = client->find_player(player);
    if (!record) return nullptr;
    const int slot = rooms::ScoreExtensions::GetPosition(*record);
    // The slot comes from the player's record, so it is checked before it indexes the array: with
    // three points, 0 to 2 pass.
    if (slot < 0 || slot >= static_cast<int>(links->Player_POS.size())) {
        log::warning("player " + std::to_string(player.actor_number) + " has spawn slot " +
                     std::to_string(slot) + ", which the match does not have");
        return nullptr;
    }
    return links->Player_POS[static_cast<std::size_t>(slot)];
}

bool is_match_player(World& world, net::PlayerRef sender) {
    const auto* client = world.services().find<net::NetClient>();
    if (!client || !client->in_room()) return true;
    // A player who has left fails here even if their kite object still exists.
    if (!client->find_player(sender)) return false;
    // Player objects are few; a call is rare beside a frame.
    for (const auto& object : world.objects()) {
        if (object->destroy_pending()) continue;
        const FlyingKite* k = object->get_component<FlyingKite>();
        if (k && k->view && k->view->owner() == sender) return true;
    }
    return false;
}

}  // namespace manja::kite
