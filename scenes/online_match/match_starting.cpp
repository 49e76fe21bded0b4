/*
 * Fills two player cards and a status line from the network room, and leaves that room when the
 * player goes home. update runs every frame but returns early while the count equals shown_; that
 * starts at -1, so the first call draws even when there is no room and the count is 0. Only the
 * first two players of the room get a card.
 */
#include "scenes/online_match/match_starting.hpp"

#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"
#include "rooms/score_extensions.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

namespace {

art::ArtLibrary& match_art() {
    static art::ArtLibrary art;
    return art;
}

}  // namespace

// Refreshed only when the room's player count changes.
void MatchStarting::update() {
    const auto* c = world().services().find<net::NetClient>();
    const net::Room* room = c ? c->room() : nullptr;
    const int count = room ? room->player_count() : 0;
    if (count == shown_) return;
    shown_ = count;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const net::Player* p = room && i < room->players.size() ? &room->players[i] : nullptr;
        Card& card = cards[i];
        if (card.name) card.name->set_text(p ? p->nick_name : "");
        const int mode = p ? rooms::ScoreExtensions::GetCountry(*p) : 0;
        const int avtar = p ? rooms::ScoreExtensions::GetAvtar(*p) : 0;
        // The player's avatar number is one above the art index, so number 3 shows image 2 of the
        // set for that player's mode.
        if (card.avatar) card.avatar->texture = p ? match_art().avatar(mode, avtar - 1) : nullptr;
        if (card.flag) card.flag->sprite = p ? match_art().flag(mode) : nullptr;
    }
    if (state_text) {
        const bool english =
            pref::SELECTED_LANGUAGE.get(world().services().get<prefs::PrefStore>()) == 0;
        // A count below two, which includes having no client or no room, reads as the opponent
        // having left.
        if (count >= 2)
            state_text->set_text(english ? "MATCH STARTING" : "A PARTIDA VAI COMEÇAR");
        else
            state_text->set_text(english ? "YOUR OPPONENT LEFT" : "SEU ADVERSÁRIO SAIU");
    }
}

void MatchStarting::BT_Back_Home() {
    // The room is left before the scene change, and only if the client is in one.
    if (auto* c = world().services().find<net::NetClient>(); c && c->in_room()) c->leave_room();
    auto& store = world().services().get<prefs::PrefStore>();
    pref::CHK_HOME.set(store, 1);
    world().scenes().load("Loading");
}

}  // namespace manja::scenes
