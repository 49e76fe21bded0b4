// The online match manager's life, the spawning of the local kite, the collection of every
// player's kite and the per-frame watch.
#include <algorithm>
#include <string>

#include "match/countdown_timer.hpp"
#include "match/player_spawner.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"
#include "rooms/room_keys.hpp"
#include "rooms/score_extensions.hpp"
#include "state/match_flags.hpp"
#include "state/pref_keys.hpp"

namespace manja::match {

using net::NetType;
using net::RpcArgs;
using net::RpcTarget;
namespace score = rooms::ScoreExtensions;

namespace {

void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

// Lifecycle ----------------------------------------------------------------------------------

bool Player_Spawner::english() const {
    // Language 0 gives the English notices; any other value gives the Portuguese ones.
    return pref::SELECTED_LANGUAGE.get(store_) == 0;
}

// Looked up on each call rather than kept. The result can be null, so the callers here test it
// first.
net::NetClient* Player_Spawner::client() const {
    return world().services().find<net::NetClient>();
}

void Player_Spawner::awake() {
    instance = this;
    OnlineMatchLinks::current = this;
    store_ = world().services().find<prefs::PrefStore>();
    // The view must be found before the listen calls below, because listen registers nothing
    // without one.
    view_ = game_object().get_component<net::NetworkView>();
    show(waitBg, true);
    if (const net::NetClient* c = client()) {
        Environment_ID = score::GetEnvironment_ID(c->local_player());
    }
    log::info("Get_ ENVI_ID : " + std::to_string(Environment_ID));
    show(Tie_Img, false);
    if (store_) {
        // The win and loss list starts from the stored results and is refreshed once the board has
        // saved this match.
        results_.emplace(*store_);
        Match_Win_Loos = results_->entries();
    }

    // The names and argument types registered here must match the calls that send them, so a
    // change on one side needs the same change on the other.
    listen("getPlayer", {}, [this](const RpcArgs&) { getPlayer(); });
    listen("SendEmoji_Other", {NetType::Int}, [this](const RpcArgs& a) {
        log::info("Emoji Number : " + std::to_string(a.get_int(0)));
        show_emoji_on_rows(a.get_int(0), false);
    });
    listen("WantToPlayAgain", {NetType::String},
           [this](const RpcArgs& a) { WantToPlayAgain(a.get_string(0)); });
    // The value is the sender's own wait; only the start of the wait matters here.
    listen("WaitingTimeConfirmation", {NetType::Float},
           [this](const RpcArgs&) { canStartWaitTime = true; });
    listen("SendBackConfirmation", {NetType::String, NetType::Bool},
           [this](const RpcArgs& a) { SendBackConfirmation(a.get_string(0), a.get_bool(1)); });
    listen("RestartGameON", {}, [this](const RpcArgs&) { RestartGameON(); });
    listen("LoadMyScene", {NetType::String}, [this](const RpcArgs& a) {
        const net::NetClient* c = client();
        // Only the master's own reload loads: anyone else naming a scene for the room is
        // not followed.
        if (c && c->is_master_client() && a.sender() != c->local_player().ref()) {
            log::warning("LoadMyScene from player " + std::to_string(a.sender().actor_number) +
                         ": only the master client reloads the room");
            return;
        }
        // On a client that is not the master the call gets this far whoever sent it, and
        // LoadMyScene then returns without loading.
        LoadMyScene(a.get_string(0));
    });
    listen("PauseGame", {}, [this](const RpcArgs&) {
        // The flag is needed besides the overlay: update() would otherwise hide the overlay on the
        // next frame, once both kites are in and the time is assigned.
        opponent_paused_ = true;
        show(waitBg, true);
        if (timer) timer->set_enabled(false);
    });
    // The pause goes to the other clients only, but the resume goes to all, so on the client that
    // was away this runs without a PauseGame before it.
    listen("ResumeGame", {}, [this](const RpcArgs&) {
        opponent_paused_ = false;
        show(waitBg, false);
        if (timer) timer->set_enabled(true);
    });
}

void Player_Spawner::listen(std::string name, net::RpcSignature signature,
                            net::RpcHandler handler) {
    if (!view_) return;
    // Each handler is wrapped so that the sender is checked first, in one place. The wrapper holds
    // this object's pointer, so its id is kept for on_destroy to remove it.
    rpcs_.push_back(view_->on_rpc(std::move(name), std::move(signature),
                                  [this, handler = std::move(handler)](const RpcArgs& a) {
                                      if (from_room_player(a)) handler(a);
                                  }));
}

// With no client the sender cannot be looked up, and the call is dropped as well.
bool Player_Spawner::from_room_player(const RpcArgs& a) const {
    const net::NetClient* c = client();
    if (c && c->find_player(a.sender())) return true;
    log::warning(std::string(a.name()) + " from player " + std::to_string(a.sender().actor_number) +
                 ", who is not in this match: ignored");
    return false;
}

void Player_Spawner::on_enable() {
    // The flag keeps enabling and disabling paired: a repeated enable adds no second subscription,
    // and the on_disable call made from on_destroy does nothing if the component was already
    // disabled.
    if (listening_) return;
    listening_ = true;
    expired_listener_ = CountdownTimer::OnCountdownTimerHasExpired.subscribe([] {});
    game_over_listener_ = CountdownTimer::countdownGameOver.subscribe([this] {
        // This match's own clock; another world's in the same process is not this match.
        const CountdownTimer* from = CountdownTimer::raising();
        // When no raising clock is known, the signal is taken as this match's own.
        if (!from || from == timer) GameOver_TEST();
    });
}

void Player_Spawner::on_disable() {
    if (!listening_) return;
    listening_ = false;
    CountdownTimer::OnCountdownTimerHasExpired.unsubscribe(expired_listener_);
    CountdownTimer::countdownGameOver.unsubscribe(game_over_listener_);
}

void Player_Spawner::on_destroy() {
    on_disable();
    // The scene goes (home, a rematch, a second load of the match by the room): the other
    // clients must not keep this client's kite of it flying without anyone behind it.
    net::NetClient* c = client();
    // The kite is found again by its view id instead of a kept pointer, since the object may
    // already be gone; then there is nothing to destroy. An id of 0 means no view was ever made.
    if (net::NetworkView* mine =
            c && c->in_room() && own_view_id_ != 0 ? c->find_view(own_view_id_) : nullptr) {
        c->destroy(mine->game_object());
    }
    if (view_) {
        for (net::RpcHandlerId id : rpcs_) view_->remove_rpc(id);
    }
    rpcs_.clear();
    // Cleared only while they still point here, so a newer manager that has taken these places in
    // its awake is not wiped out.
    if (instance == this) instance = nullptr;
    if (OnlineMatchLinks::current == this) OnlineMatchLinks::current = nullptr;
}

void Player_Spawner::start() {
    // The first refresh comes after one second. The id is kept so that watch_departure can stop
    // the refreshing.
    rows_timer_ = invoke_repeating([this] { refresh_score_rows(); }, kRowRefresh, kRowRefresh);
    build_emoji_rows();
    // These names come from the store, so the panels have something to show until fill_side writes
    // the names for the board.
    if (GameOverPanel1.playerName) {
        GameOverPanel1.playerName->set_text(pref::MAIN_Player_NAME.get(store_));
    }
    if (GameOverPanel2.playerName) {
        GameOverPanel2.playerName->set_text(pref::Opponent_Player_Name_Save.get(store_));
    }
}

// Spawning -----------------------------------------------------------------------------------

void Player_Spawner::spawn() {
    net::NetClient* c = client();
    if (!c) return;
    // Set before anything can fail: update() tests it each frame, so the kite is created once and
    // a failed creation is not tried again.
    isSpawn = true;
    log::info("Spawn PLayer");
    const bool master = c->is_master_client();
    // The master takes point 0 and any other client draws from point 1 up, so the two sides do not
    // start in the same place.
    Span_ID = master ? 0 : world().random().range(1, 3);
    const GameObject* point = Player_POS[static_cast<std::size_t>(Span_ID)];
    // A missing spawn point puts the kite at the origin, unturned.
    const Vec3 at = point ? point->transform().position() : Vec3(0);
    const Quat turn = point ? point->transform().rotation() : Quat(1, 0, 0, 0);
    GameObject* made = c->instantiate(player_Prefeb, at, turn);
    (master ? mainPlayer : EnemyPlayer) = made;
    const auto* made_view = made ? made->get_component<net::NetworkView>() : nullptr;
    own_view_id_ = made_view ? made_view->view_id() : 0;
    if (made && on_spawned) on_spawned(*made);
    score::SetPosition(*c, c->local_player(), Span_ID);
    // Sent to every client, this one included, so each manager collects the kites again after a
    // new one is created. The call is buffered for players who join later.
    if (view_) view_->rpc("getPlayer", RpcTarget::AllBuffered);
    Environment_ID = score::GetEnvironment_ID(c->local_player());
    log::info("Get_ ENVI_ID : " + std::to_string(Environment_ID));
}

// The tag may sit on a child of the kite, so the climb goes on to the object without a parent.
GameObject& Player_Spawner::root_of(GameObject& o) {
    Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t->game_object();
}

void Player_Spawner::getPlayer() {
    log::info("getPlayer");
    net::NetClient* c = client();
    // The list is rebuilt from nothing on each call. Roots are compared, so a kite with two tagged
    // children is still one entry.
    all_player.clear();
    for (GameObject* tagged : world().find_all_with_tag("Player")) {
        GameObject& root = root_of(*tagged);
        if (std::find(all_player.begin(), all_player.end(), &root) == all_player.end()) {
            all_player.push_back(&root);
        }
    }
    for (GameObject* root : all_player) {
        const auto* v = root->get_component<net::NetworkView>();
        const net::Player* owner = c && v ? c->find_player(v->owner()) : nullptr;
        // A root whose owner is not found stays in the list, and so counts in its size, but keeps
        // its name and gets no score reset.
        if (!owner) continue;
        root->set_name(owner->nick_name);
        // Every run sets the scores back to 0, so getPlayer must not be called in the middle of a
        // match that should keep them.
        score::SetScore(*c, *owner, 0);
    }
    if (timer) timer->StartTimer();
}

// Each frame ---------------------------------------------------------------------------------

void Player_Spawner::update() {
    net::NetClient* c = client();
    // Polled each frame because the room may be joined only after the scene has loaded.
    if (!isSpawn && c && c->in_room()) spawn();

    // The list holds kites, not room members: a player who has joined but whose kite is not
    // collected yet does not count.
    const bool both = all_player.size() > 1;
    if (timer && timer->Text) {
        GameObject& clock = timer->Text->game_object();
        if (clock.active_self() != both) clock.set_active(both);
    }
    // A paused opponent keeps the overlay up until it is back.
    if (waitBg && waitBg->active_self() && !opponent_paused_ && timer && timer->isTimeAssign &&
        both) {
        waitBg->set_active(false);
    }

    if (pref::Connnected.get(store_) == 1 && c && c->room() && c->room()->player_count() > 1) {
        pref::Connnected.set(store_, 0);
    }
    // Runs before the closing step below, so a departure noticed in this frame can close the room
    // in the same frame if this client is already master.
    watch_departure();
    answer_timer();

    // The departure hooks closed the room before the server made this client its master; it
    // is closed once it is.
    if (close_room_pending_ && c && c->is_master_client()) {
        // Cleared before the room is tested, so each departure leads to one attempt, and a room
        // already closed and hidden is left alone.
        close_room_pending_ = false;
        if (c->room()->is_open || c->room()->is_visible) {
            c->set_room_open(false);
            c->set_room_visible(false);
        }
    }
}

// Hint arrows --------------------------------------------------------------------------------

void Player_Spawner::Show_AI_Hint_Arrow(int val) {
    show(AI_Hint_Arrow[0], false);
    show(AI_Hint_Arrow[1], false);
    show(AI_Hint_Arrow[val != 0 ? 1 : 0], true);
    // A newer arrow gets its own five seconds.
    if (arrow_sequence_ != 0) stop_sequence(arrow_sequence_);
    arrow_sequence_ = start_sequence(hide_arrows_later());
}

Sequence Player_Spawner::hide_arrows_later() {
    co_await wait_seconds(kHintSeconds);
    show(AI_Hint_Arrow[0], false);
    show(AI_Hint_Arrow[1], false);
    // Zero marks that no arrow is waiting, so the next call does not try to stop a sequence that
    // has ended.
    arrow_sequence_ = 0;
}

}  // namespace manja::match
