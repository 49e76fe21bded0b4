// The remote calls of a player's kite: the senders, and what this client's copy of the kite does
// when a call arrives through its network view.
#include <string>

#include "kite/camera_follow.hpp"
#include "kite/flying_kite.hpp"
#include "kite/kite_sounds.hpp"
#include "kite/online_match_links.hpp"
#include "kite/online_match_players.hpp"
#include "kite/player_camera.hpp"
#include "kite/random_tail_display.hpp"
#include "kite/rotation_kite_loop.hpp"
#include "kite/texture_change.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/physics/rigidbody.hpp"

namespace manja::kite {

using net::NetType;
using net::RpcArgs;
using net::RpcTarget;

// Senders ------------------------------------------------------------------------------------

void FlyingKite::SendDeathData() {
    // The owner goes along as an argument because the receiver compares it with the owner of its
    // own view and ignores the call when they differ.
    if (view) view->rpc("DeathPlayer", RpcTarget::Others, view->owner());
}

void FlyingKite::SendDoriData() {
    if (view) view->rpc("DoriDataSend", RpcTarget::Others, view->owner());
}

// Used for a lost kite on either side: the loser sends it through its own kite, the winner through
// the opponent's. The receiver checks the view id before it marks the kite dead.
void FlyingKite::myPlayerisDead(float health) {
    if (view) view->rpc("SendDeadData", RpcTarget::Others, view->view_id(), health);
}

// The one buffered call among these senders. It goes to All, so the sender's own IS_KITE_PATCH is
// written by the handler too.
void FlyingKite::sendPatchData(int patch) {
    if (view) view->rpc("PatchData", RpcTarget::AllBuffered, patch);
}

void FlyingKite::DoVibrate() {
    if (view) view->rpc("VibrateDevice", RpcTarget::All);
}

// Sent by the losing client through the winner's kite, so the winner's handler can count the cut.
void FlyingKite::ScoreUpdate() {
    if (view) view->rpc("UpdateScore", RpcTarget::Others);
}

// Carries the health that is left, not the loss: a first patch step from 100 sends 75. The handler
// stores it as it is.
void FlyingKite::PassHealth(float health) {
    if (view) view->rpc("SendCurrentHealth", RpcTarget::All, health);
}

void FlyingKite::ChangePosition() {
    if (view) view->rpc("ChangeCurrentPosition", RpcTarget::Others);
}

void FlyingKite::SendDirection(int value) {
    if (view) view->rpc("EnemyPositionDirection", RpcTarget::Others, value);
}

// Goes to Others, so the sender must set its own Health itself. After a won patch this follows
// SendDeathData on the same view and lifts the receivers' copy from 0 back to 100.
void FlyingKite::ResetHealthAfterPathc(float health) {
    if (view) view->rpc("ResetMyHealth", RpcTarget::Others, health);
}

// Receivers ----------------------------------------------------------------------------------

void FlyingKite::receive_current_kite(int kite, int view_id, int mode, int tail_number, int reel) {
    // A selection that names another view must not change this kite's looks. The parts below are
    // optional, and a missing one leaves the rest to be applied.
    if (!view || view_id != view->view_id()) return;
    if (auto* looks = textureObj ? textureObj->get_component<Texture_Change>() : nullptr) {
        looks->wear_kite(mode, kite);
    }
    if (auto* tails = tail ? tail->get_component<RandomTail_Display>() : nullptr) {
        tails->tailManager(tail_number, mode, kite);
    }
    if (auto* strings = CAM ? CAM->get_component<Camera_Follow>() : nullptr) {
        strings->Check_Selected_Item(reel);
    }
}

void FlyingKite::receive_reset() {
    // A missing spawn point only skips the move. The state below is still reset, so the kite comes
    // back to life where it is.
    GameObject* spawn = spawn_point_of(world(), owner);
    if (spawn) {
        transform().set_position_and_rotation(spawn->transform().position(),
                                              spawn->transform().rotation());
    }
    // Undoes the 0 that "DoriDataSend" or a decided patch wrote.
    if (auto* strings = CAM ? CAM->get_component<Camera_Follow>() : nullptr) strings->DoriShow = 1;
    isDeath = false;
    IS_Patch_Start_Dhil = false;
    IS_Patch_Start_Khech = false;
    Health = 100;
    IS_KITE_PATCH = 0;
    // A dead kite falls by gravity. Both its gathered speed and gravity must go, or the revived
    // kite would keep dropping while it is moved kinematically.
    velocity_clear();
    if (body_) body_->set_use_gravity(false);
    LFT_Thumka = false;
    RIT_Thumka = false;
    Thumka = false;
    Bool_Dhil = false;
    Bool_Khech = false;
    // These are the receiving client's own kite's speeds.
    Val_Dhil = 10;
    Val_Khech = 10;
    TEMP_Val_Dhil = 0;
    TEMP_Val_Khech = 0;
    if (auto* rocking = game_object().get_component_in_children<Rotation_Kite_Loop>(true)) {
        rocking->transform().set_euler_angles({0, -180, 0});
    }
    if (spawn) transform().set_euler_angles(spawn->transform().euler_angles());
}

// Moves the topmost object of the hierarchy, whereas the reset moves this object alone. Without a
// spawn point nothing moves, and flight state and health stay untouched in either case.
void FlyingKite::receive_change_position() {
    GameObject* spawn = spawn_point_of(world(), owner);
    if (!spawn) return;
    transform().root().set_position_and_rotation(spawn->transform().position(),
                                                 spawn->transform().rotation());
}

// Registers one handler for each call name. The handlers capture this component, so they must be
// removed through the ids in rpc_handlers_ before it goes away.
void FlyingKite::listen_for_remote_calls() {
    if (!view) return;
    // The service relays only within a room, but a player who has left, or a member of the
    // room who flies no kite here, has no say over this match's kites.
    auto on = [this](std::string name, net::RpcSignature signature, net::RpcHandler handler) {
        // Wrapping here puts the sender check in front of every handler registered below, before
        // any argument is read. A handler added directly with on_rpc would skip it.
        auto checked = [this, handler = std::move(handler)](const RpcArgs& a) {
            if (!is_match_player(world(), a.sender())) {
                log::warning("rpc " + std::string(a.name()) + " from player " +
                             std::to_string(a.sender().actor_number) +
                             " ignored: not a player of this match");
                return;
            }
            handler(a);
        };
        rpc_handlers_.push_back(
            view->on_rpc(std::move(name), std::move(signature), std::move(checked)));
    };
    // The five integers are, in order, the kite, the view id, the mode, the tail number and the
    // reel. A sender must keep this order, since the types alone cannot reveal a swap.
    on("SendMyCurrentKite", {NetType::Int, NetType::Int, NetType::Int, NetType::Int, NetType::Int},
       [this](const RpcArgs& a) {
           receive_current_kite(a.get_int(0), a.get_int(1), a.get_int(2), a.get_int(3),
                                a.get_int(4));
       });
    // One call carries either speed, told apart by its key, and an unknown key changes nothing.
    // The patch decision uses the larger of the two: with 14 for "Dhil" and 10 for "Khech" the
    // opponent counts as 14, and a local 14 still wins the tie.
    on("SendKhech_Dhil_Data", {NetType::Float, NetType::String}, [this](const RpcArgs& a) {
        const std::string& key = a.get_string(1);
        if (key == "Dhil") {
            onDhil = a.get_float(0);
        } else if (key == "Khech") {
            onKhech = a.get_float(0);
        }
    });
    on("ResetDoori", {}, [this](const RpcArgs&) { receive_reset(); });
    on("ResetMyHealth", {NetType::Float}, [this](const RpcArgs& a) { Health = a.get_float(0); });
    // Empties the health, moves the camera on and plays the lost sound, but leaves isDeath alone;
    // "SendDeadData" sets that. The log line comes before the owner check, so it also appears for
    // calls that are then ignored.
    on("DeathPlayer", {NetType::Player}, [this](const RpcArgs& a) {
        const net::PlayerRef play = a.get_player(0);
        const auto* client = world().services().find<net::NetClient>();
        const net::Player* record = client ? client->find_player(play) : nullptr;
        log::info("player : " + (record ? record->nick_name : std::string()));
        if (!view || play != view->owner()) return;
        Health = 0;
        if (Player_Camera::instance) Player_Camera::instance->Delay_PlayerRepan();
        play_lost_sound(world());
    });
    on("DoriDataSend", {NetType::Player}, [this](const RpcArgs& a) {
        if (!view || a.get_player(0) != view->owner()) return;
        if (auto* strings = CAM ? CAM->get_component<Camera_Follow>() : nullptr) {
            strings->DoriShow = 0;
        }
    });
    // isDeath set here is also what the other side's patch decision reads as a concession, so a
    // loser must send this before it clears the patch flag.
    on("SendDeadData", {NetType::Int, NetType::Float}, [this](const RpcArgs& a) {
        if (!view || a.get_int(0) != view->view_id()) return;
        isDeath = true;
        Health = a.get_float(1);
    });
    // While this is not 0, a new string contact starts no patch for this kite.
    on("PatchData", {NetType::Int}, [this](const RpcArgs& a) { IS_KITE_PATCH = a.get_int(0); });
    on("VibrateDevice", {}, [this](const RpcArgs&) {
        if (auto* strings = CAM ? CAM->get_component<Camera_Follow>() : nullptr) {
            strings->Mobile_Vibrate();
        }
    });
    // The local patch decision tests the same oneTimeScoreAdd, so one cut reported by both clients
    // is not counted twice. CutScoreAdd receives the new total: from 2 it gets 3. The sound plays
    // even when the score was already added.
    on("UpdateScore", {}, [this](const RpcArgs&) {
        IS_Patch_Start_Dhil = false;
        IS_Patch_Start_Khech = false;
        if (oneTimeScoreAdd) {
            Player_Camera::TotalKite_Cutting += 1;
            CutScoreAdd(Player_Camera::TotalKite_Cutting);
        }
        play_cut_sound(world());
    });
    on("SendCurrentHealth", {NetType::Float},
       [this](const RpcArgs& a) { Health = a.get_float(0); });
    on("ChangeCurrentPosition", {}, [this](const RpcArgs&) { receive_change_position(); });
    // The arrow belongs to the match and not to this kite, so the handler needs no captured object
    // and does nothing when no online match is running.
    on("EnemyPositionDirection", {NetType::Int}, [](const RpcArgs& a) {
        if (OnlineMatchLinks* links = OnlineMatchLinks::current) {
            links->Show_AI_Hint_Arrow(a.get_int(0));
        }
    });
}

}  // namespace manja::kite
