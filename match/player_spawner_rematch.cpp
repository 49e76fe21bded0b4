// The rematch handshake between the asking and the asked player, the master's reload of the
// room, and the relay of an app pause.
#include <cctype>
#include <string>

#include "match/player_spawner.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "rooms/score_extensions.hpp"
#include "state/pref_keys.hpp"

namespace manja::match {

using net::RpcTarget;
namespace score = rooms::ScoreExtensions;

namespace {

void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

bool showing(const GameObject* o) {
    return o && o->active_self();
}

// A name inside the notices' colour markup: upper case, and its own angle brackets shown as
// look-alikes so that a name cannot restyle or hide the notice.
std::string marked_name(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (char ch : name) {
        if (ch == '<') {
            out += "\xE2\x80\xB9";  // single left-pointing angle quotation mark
        } else if (ch == '>') {
            out += "\xE2\x80\xBA";
        } else {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
    }
    return out;
}

}  // namespace

// Asking -------------------------------------------------------------------------------------

void Player_Spawner::WaitForConfirmation() {
    net::NetClient* c = client();
    if (!view_ || !c) return;
    asked_ = true;
    view_->rpc("WantToPlayAgain", RpcTarget::Others, c->local_player().nick_name);
    view_->rpc("WaitingTimeConfirmation", RpcTarget::AllBuffered, confirmWaitTime);
    start_sequence(request_guard());
}

Sequence Player_Spawner::request_guard() {
    co_await wait_seconds(kRequestGuard);
    if (showing(WaitingForRequest)) {
        show(WaitingForRequest, false);
        if (againPlayBt) againPlayBt->interactable = false;
    }
}

void Player_Spawner::WantToPlayAgain(const std::string& nick) {
    show(messagePopUp, true);
    if (requestPopUptxt) {
        requestPopUptxt->set_text("<color=red>" + marked_name(nick) +
                                  (english()
                                       ? " </color>WANTS TO PLAY AGAIN ARE YOU INTERESTED ?"
                                       : " </color>QUER JOGAR DE NOVO VOCÊ ESTÁ INTERESSADO?"));
    }
}

// Answering ----------------------------------------------------------------------------------

void Player_Spawner::getConfirmationFromPlayer(bool confirmation) {
    net::NetClient* c = client();
    if (view_ && c) {
        view_->rpc("SendBackConfirmation", RpcTarget::Others, c->local_player().nick_name,
                   confirmation);
    }
}

void Player_Spawner::SendBackConfirmation(const std::string& nick, bool accepted) {
    // An answer nobody here asked for changes nothing: it would restart a match at will.
    if (!asked_) {
        log::warning("an answer to a rematch this player did not ask for: ignored");
        return;
    }
    asked_ = false;
    if (!accepted || otherPlayerIsLeave) {
        show(requestDenied, true);
        if (requestDeniedTxt) {
            requestDeniedTxt->set_text("<color=red>" + marked_name(nick) +
                                       (english() ? "</color> DOES NOT WANTS TO PLAY AGAIN"
                                                  : "</color> NÃO QUER JOGAR NOVAMENTE"));
        }
        show(WaitingForRequest, false);
        return;
    }
    net::NetClient* c = client();
    if (c) {
        for (GameObject* root : all_player) {
            const auto* v = root ? root->get_component<net::NetworkView>() : nullptr;
            if (const net::Player* owner = v ? c->find_player(v->owner()) : nullptr) {
                score::SetScore(*c, *owner, 0);
            }
        }
    }
    if (view_) view_->rpc("RestartGameON", RpcTarget::All);
}

// The answer timer, each frame.
void Player_Spawner::answer_timer() {
    if (!canStartWaitTime) return;
    confirmWaitTime -= static_cast<float>(world().delta_time());
    if (confirmWaitTime > 0) return;
    canStartWaitTime = false;
    confirmWaitTime = kConfirmWait;
    if (showing(WaitingForRequest)) {
        // Asked and got no answer.
        asked_ = false;
        show(messagePopUp, false);
        show(WaitingForRequest, false);
        if (againPlayBt) againPlayBt->interactable = false;
        show(requestDenied, true);
        if (requestDeniedTxt) {
            const std::string who =
                otherPlayerIsLeave ? pref::LeavePlayerName.get(store_) : opponent_names();
            requestDeniedTxt->set_text("<color=red>" + marked_name(who) +
                                       (english() ? "</color> DOES NOT WANTS TO PLAY AGAIN"
                                                  : "</color> NÃO QUER JOGAR NOVAMENTE"));
        }
    } else if (showing(messagePopUp)) {
        // Asked and did not answer.
        show(messagePopUp, false);
        getConfirmationFromPlayer(false);
        if (againPlayBt) againPlayBt->interactable = false;
    }
}

std::string Player_Spawner::opponent_names() const {
    const net::NetClient* c = client();
    std::string names;
    for (GameObject* root : all_player) {
        const auto* v = root ? root->get_component<net::NetworkView>() : nullptr;
        if (!v || v->is_mine()) continue;
        if (const net::Player* owner = c ? c->find_player(v->owner()) : nullptr) {
            names += owner->nick_name;
        }
    }
    return names;
}

// The reload ---------------------------------------------------------------------------------

void Player_Spawner::RestartGameON() {
    net::NetClient* c = client();
    if (!c || !c->is_master_client() || reloading_) return;
    // A reload is the end of a decided match; one asked for during play is not a rematch.
    if (!ended_) {
        log::warning("a restart before the match has ended: ignored");
        return;
    }
    reloading_ = true;
    log::info("Restart - 1");
    start_sequence(reload_room());
    c->destroy_all();
}

Sequence Player_Spawner::reload_room() {
    log::info("Restart - 2");
    if (view_) view_->rpc("LoadMyScene", RpcTarget::All, std::string(kReloadScene));
    // The synchronised load holds incoming messages until the next scene is in, so nothing is
    // stopped here: a stop after that scene had come in would hold them for good.
    co_return;
}

void Player_Spawner::LoadMyScene(const std::string& scene) {
    log::info("Restart - 3");
    net::NetClient* c = client();
    if (!c || !c->is_master_client()) return;
    if (scene != kReloadScene) {
        log::warning("LoadMyScene names " + scene + ", not " + kReloadScene + ": ignored");
        return;
    }
    c->load_level(scene);
}

// Pause relay --------------------------------------------------------------------------------

void Player_Spawner::on_application_pause(bool paused) {
    if (!view_) return;
    if (paused) {
        view_->rpc("PauseGame", RpcTarget::Others);
    } else {
        view_->rpc("ResumeGame", RpcTarget::All);
    }
}

}  // namespace manja::match
