// The room manager's operations and fields, for the online canvas, the driver and tests.

#include "platform/core/registry.hpp"
#include "rooms/photon_manager.hpp"
#include "rooms/share_room_code.hpp"
#include "scenes/home_screen/room_canvases.hpp"

namespace manja::scenes {

// Makes the room manager's members reachable by name. room_button() builds its keys as
// "PhotonManager." plus the operation, so these strings must match what the online canvas passes.
// Runs from register_home_screen, before the scene is registered.
void register_room_bindings() {
    Registry& r = Registry::global();
    using P = rooms::PhotonManager;
    r.operation("PhotonManager.OnRoomListButtonClicked", &P::OnRoomListButtonClicked);
    r.operation("PhotonManager.CheckConnection", &P::CheckConnection);
    r.operation("PhotonManager.playerSelectDropDownValue", &P::playerSelectDropDownValue);
    r.operation("PhotonManager.TimeSelectDropDownValue", &P::TimeSelectDropDownValue);
    r.operation("PhotonManager.PingDropDownValue", &P::PingDropDownValue);
    r.operation("PhotonManager.SkipUserName", &P::SkipUserName);
    r.operation("PhotonManager.Create_Or_Join_PrivateRoom", &P::Create_Or_Join_PrivateRoom);
    r.operation("PhotonManager.Room_Create_Code_FB_Login", &P::Room_Create_Code_FB_Login);
    r.operation("PhotonManager.Room_Create_Code_2", &P::Room_Create_Code_2);
    r.operation("PhotonManager.BT_JoinRoom_WithCode", &P::BT_JoinRoom_WithCode);
    r.operation("PhotonManager.OnCreateRoomButtonClicked", &P::OnCreateRoomButtonClicked);
    r.operation("PhotonManager.OnJoinRandomButtonClicked", &P::OnJoinRandomButtonClicked);
    r.operation("PhotonManager.BT_Create_Room", &P::BT_Create_Room);
    r.operation("PhotonManager.BT_Join_Room", &P::BT_Join_Room);
    r.operation("PhotonManager.OnLeaveGameButtonClicked", &P::OnLeaveGameButtonClicked);
    r.operation("PhotonManager.OnLoginButtonClicked", &P::OnLoginButtonClicked);
    r.operation("PhotonManager.BT_Setting_Back_OnSavePlayerName",
                &P::BT_Setting_Back_OnSavePlayerName);
    // Takes a number counted from 1: the four avatar buttons pass 1 to 4, while the loop that
    // makes them counts from 0.
    r.operation("PhotonManager.BT_Avtar_Index_SET", &P::BT_Avtar_Index_SET);
    r.operation("PhotonManager.OnStartGameButtonClicked", &P::OnStartGameButtonClicked);
    r.operation("PhotonManager.BT_Close_Info", &P::BT_Close_Info);
    r.operation("PhotonManager.BT_Close_Online", &P::BT_Close_Online);
    // The entries from here name state on the manager, so a change of a member's name needs its
    // key changed too.
    r.field("PhotonManager.joinTimeValue", &P::joinTimeValue);
    r.field("PhotonManager.joinTimerStart", &P::joinTimerStart);
    r.field("PhotonManager.startWait_Time", &P::startWait_Time);
    r.field("PhotonManager.checkbothReady", &P::checkbothReady);
    r.field("PhotonManager.private_Room", &P::private_Room);
    r.field("PhotonManager.Join_Private", &P::Join_Private);
    r.field("PhotonManager.Is_Room_Found", &P::Is_Room_Found);
    r.field("PhotonManager.RoomCode", &P::RoomCode);
    r.field("PhotonManager.Envi_Random_Val", &P::Envi_Random_Val);
    r.field("PhotonManager.selectMaxPlayer", &P::selectMaxPlayer);
    r.field("PhotonManager.selectedTime", &P::selectedTime);
    r.field("PhotonManager.selectedPing", &P::selectedPing);
    // No member holds this value. The lambda puts it together from the keys of roomListEntries
    // whenever it is asked, in the container's own order. The comma goes in only once there is
    // text before it, so rooms A and B give "A,B", one room gives "A" and an empty list gives an
    // empty string.
    r.computed_field<P>("PhotonManager.room_list", [](const P& m) {
        std::string names;
        for (const auto& [name, entry] : m.roomListEntries)
            names += (names.empty() ? "" : ",") + name;
        return names;
    });
    // This one belongs to a separate component on the room code display, so it is bound with its
    // own prefix and not through room_button().
    r.operation("Share_Room_Code.shareApp_With_RoomCode",
                &rooms::Share_Room_Code::shareApp_With_RoomCode);
}

}  // namespace manja::scenes
