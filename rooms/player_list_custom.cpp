/*
 * Fills one waiting-room entry and gets the local player ready for a match. An Initialize overload
 * comes first, since start already relies on ownerId to tell whether the entry is local. Online, a
 * repeating check marks the local player ready once two players are in the room, and isClickReady
 * keeps it from doing so twice. Each frame, update advances any slide and, online, watches the
 * stored ChangeMasterPosition flag; acting on it clears the ready state, so the check can press
 * ready again.
 */
#include "rooms/player_list_custom.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "rooms/room_keys.hpp"
#include "rooms/score_extensions.hpp"
#include "social/get_fb_profile.hpp"
#include "state/pref_keys.hpp"

namespace manja::rooms {

namespace {

constexpr float kSlideDistance = 600;  // canvas units an arriving entry travels

// Null for an index outside the list, which callers take as no picture, so numbers from the store
// or from other players need no range check first. The pointer holds only while the vector is
// unchanged.
template <class T>
const T* at(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)]
                                                            : nullptr;
}

template <class T, std::size_t N>
const T* at(const std::array<T, N>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? &v[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

// Without a client or a joined room no entry counts as local, whatever ownerId holds.
bool PlayerListCustom::is_local() const {
    const auto* c = world().services().find<net::NetClient>();
    return c && c->in_room() && ownerId == c->local_player().actor_number;
}

// Names come from other players: shown as typed, never read as markup.
void PlayerListCustom::show_name(const std::string& name) {
    if (!PlayerNameText) return;
    PlayerNameText->rich_text = false;
    PlayerNameText->set_text(name);
}

// Both indexes count from 0, whichever way the caller numbers them. An index without a picture
// blanks the avatar or flag, but leaves the ready button's sprite as it was.
void PlayerListCustom::show_looks(const std::vector<Picture>& avatars, int avatar_index,
                                  int country_index) {
    if (Selected_Avtar_Player) {
        const Picture* pic = at(avatars, avatar_index);
        Selected_Avtar_Player->texture = pic ? *pic : nullptr;
    }
    if (PlayerColorImage) {
        const Picture* flag = at(Ind_PAK_SPR, country_index);
        PlayerColorImage->sprite = flag ? *flag : nullptr;
    }
    if (PlayerReadyButton) {
        if (auto* img = PlayerReadyButton->get_component<ui::Image>()) {
            const Picture* ready = at(ReadyImage, country_index);
            if (ready) img->sprite = *ready;
        }
    }
}

// Slot i reads MATCH_RESULT(i + 1), because the stored results count from 1. The value itself
// picks the picture: a stored 2 shows Achieve_Result_Image[2], and a value outside the list blanks
// the slot.
void PlayerListCustom::show_stored_results() {
    const auto& store = world().services().get<prefs::PrefStore>();
    for (int i = 0; i < 5; ++i) {
        ui::RawImage* slot = Last_5_Match[static_cast<std::size_t>(i)];
        const Picture* pic = at(Achieve_Result_Image, pref::MATCH_RESULT(i + 1).get(store));
        if (slot) slot->texture = pic ? *pic : nullptr;
    }
}

void PlayerListCustom::show_random_results() {
    for (ui::RawImage* slot : Last_5_Match) {
        // The upper end of the range is excluded, so a slot gets 1 or 2, a win or a loss, and
        // never the picture at 0.
        const Picture* pic = at(Achieve_Result_Image, world().random().range(1, 3));
        if (slot) slot->texture = pic ? *pic : nullptr;
    }
}

void PlayerListCustom::Initialize(int playerId, const std::string& playerName, int avtar,
                                  int country, const net::Player& p, const std::string& FB_ID) {
    ownerId = playerId;
    show_name(playerName);
    // The values count from 1, so country 1 with avtar 3 gives All_Avtar_Image[2] and flag 0.
    show_looks(country == 1 ? All_Avtar_Image : All_Avtar_Image_China, avtar - 1, country - 1);
    player = p.actor_number;
    auto* profile = social::Get_FB_Profile::of(world());
    if (p.is_local) {
        if (profile && profile->avatarMy &&
            world().services().get<prefs::PrefStore>().get_string("LoggedType") == "Facebook" &&
            Selected_Avtar_Player)
            Selected_Avtar_Player->texture = profile->avatarMy;
        show_stored_results();
        return;
    }
    if (profile) {
        // Cleared before loading, or Wait_For_Profile could show an earlier opponent's picture
        // until the new one arrives.
        profile->Opponent_FB_avtar = nullptr;
        if (!FB_ID.empty()) {
            // The holder checks the id before it names a picture with it.
            profile->loadImageFBID(FB_ID);
            start_sequence(Wait_For_Profile());
        }
    }
    // Reached for opponents only, since the local player's entry has returned above.
    pref::Opponent_Player_Name_Save.set(world().services().get<prefs::PrefStore>(), playerName);
    show_random_results();
}

// Looks the profile up anew on each pass instead of holding a pointer across the wait. The texture
// is set again every time, so a picture replaced later is picked up too.
Sequence PlayerListCustom::Wait_For_Profile() {
    for (;;) {
        co_await wait_seconds(0.1);
        auto* profile = social::Get_FB_Profile::of(world());
        if (profile && profile->Opponent_FB_avtar && Selected_Avtar_Player)
            Selected_Avtar_Player->texture = profile->Opponent_FB_avtar;
    }
}

void PlayerListCustom::Initialize(const std::string& playerName, int avtar, int country,
                                  int Player_Number) {
    show_name(playerName);
    // These values already count from 0: country 0 with avtar 3 gives All_Avtar_Image[3] and flag
    // 0.
    show_looks(country == 0 ? All_Avtar_Image : All_Avtar_Image_China, avtar, country);
    if (readyTxt) readyTxt->game_object().set_active(true);
    if (Player_Number == 1)
        show_stored_results();
    else
        show_random_results();
}

void PlayerListCustom::SetPlayerReady(bool playerReady) {
    if (readyTxt) readyTxt->game_object().set_active(playerReady);
}

void PlayerListCustom::start() {
    if (PlayerReadyButton) PlayerReadyButton->game_object().set_active(false);
    if (mode == Mode::offline) return;
    if (readyTxt) readyTxt->game_object().set_active(false);
    if (is_local()) {
        auto& c = world().services().get<net::NetClient>();
        net::PropertySet props;
        props.set(std::string(kPlayerReadyProp), isPlayerReady);
        props.set(std::string(kPlayerLivesProp), 3);
        c.set_local_player_properties(props);
        ScoreExtensions::SetScore(c, c.local_player(), 0);
        if (PlayerReadyButton) PlayerReadyButton->bind([this] { playerIsReady(); });
    }
    // On an opponent's entry the check never presses ready; it keeps that entry's button hidden.
    invoke_repeating([this] { checkCurrentPlayerInRoom(); }, 0.1, 1);
}

// Ready is set, never toggled: a second press (by hand after the automatic one) must not
// take it back.
void PlayerListCustom::playerIsReady() {
    if (PlayerReadyButton) PlayerReadyButton->game_object().set_active(false);
    // Makes the repeating check return early until update clears the flag.
    isClickReady = true;
    isPlayerReady = true;
    SetPlayerReady(isPlayerReady);
    auto* c = world().services().find<net::NetClient>();
    if (!c) return;
    net::PropertySet props;
    props.set(std::string(kPlayerReadyProp), isPlayerReady);
    c->set_local_player_properties(props);
    ScoreExtensions::SetCounty(
        *c, c->local_player(),
        pref::IND_PAK_MODE_SELECT.get(world().services().get<prefs::PrefStore>()));
    // The master tells its manager directly; any other client starts the countdown in
    // checkCurrentPlayerInRoom instead.
    if (c->is_master_client() && manager) manager->LocalPlayerPropertiesUpdated();
}

void PlayerListCustom::checkCurrentPlayerInRoom() {
    if (isClickReady) return;
    auto* c = world().services().find<net::NetClient>();
    PhotonManager* m = manager;
    // No client or no room counts as 0 players, which takes the early return below. Past that
    // return, c is therefore not null.
    const int players = c && c->room() ? c->room()->player_count() : 0;
    if (players == 1 && m && m->StartButton) m->StartButton->game_object().set_active(false);
    if (players < 2 || !is_local()) {
        if (PlayerReadyButton) PlayerReadyButton->game_object().set_active(false);
        return;
    }
    if (PlayerReadyButton) PlayerReadyButton->game_object().set_active(true);
    playerIsReady();
    if (!c->is_master_client() && m) m->start_countdown();
}

// Only records the slide; the next update applies it. Any name but "player_come_right" starts the
// entry on the left, at -600.
void PlayerListCustom::play_animation(const std::string& name) {
    animation_ = name;
    pending_slide_ = name == "player_come_right" ? kSlideDistance : -kSlideDistance;
}

// The entry starts off to the side it comes from and eases into its place.
void PlayerListCustom::slide() {
    auto* rt = get_component<ui::RectTransform>();
    if (!rt) return;
    if (pending_slide_ != 0) {
        rt->anchored_position.x += pending_slide_;
        offset_ = std::exchange(pending_slide_, 0.f);
    }
    if (offset_ == 0) return;
    // Each frame covers a share of what remains: at 0.02 s a frame, 600 moves by 120 to 480, then
    // by 96 to 384. The clamp keeps a frame longer than 0.1 s from overshooting.
    const float step =
        offset_ * std::clamp(10 * static_cast<float>(world().delta_time()), 0.f, 1.f);
    // Shrinking steps would take very long to arrive, so once less than one unit would remain, the
    // whole rest is taken at once.
    if (std::abs(offset_ - step) < 1) {
        rt->anchored_position.x -= offset_;
        offset_ = 0;
        return;
    }
    rt->anchored_position.x -= step;
    offset_ -= step;
}

void PlayerListCustom::update() {
    slide();
    if (mode == Mode::offline) {
        if (readyTxt) readyTxt->game_object().set_active(true);
        return;
    }
    auto& store = world().services().get<prefs::PrefStore>();
    if (pref::ChangeMasterPosition.get(store) != 1) return;
    // The leaver's own entry is still here until the end of the frame: it must not take the
    // flag, or the player who stays never moves into the master's place.
    const auto* c = world().services().find<net::NetClient>();
    if (!c || !c->room() || !c->room()->find_player(ownerId)) return;
    // The opponent left while we waited here: take the master's place and wait again.
    pref::ChangeMasterPosition.set(store, 0);
    PhotonManager* m = manager;
    if (m) {
        m->joinTimerStart = true;
        if (m->Countdown_TXT) m->Countdown_TXT->set_text("");
        // Both are cleared along with the move, or the rest of a slide would push the entry off
        // m->right.
        pending_slide_ = offset_ = 0;
        if (auto* rt = get_component<ui::RectTransform>()) rt->anchored_position = m->right;
        m->show(m->Wait_Join_Demo_Player, true);
    }
    if (readyTxt) readyTxt->game_object().set_active(false);
    // Lets checkCurrentPlayerInRoom press ready again for the next opponent.
    isClickReady = false;
    isPlayerReady = false;
    if (auto* client = world().services().find<net::NetClient>(); client && client->in_room()) {
        net::PropertySet props;
        props.set(std::string(kPlayerReadyProp), isPlayerReady);
        client->set_local_player_properties(props);
    }
}

}  // namespace manja::rooms
