// The offline room's operations and fields, by name, for the scene, the driver and tests.
#include "match/emoji_dialog_manage.hpp"
#include "match/offline_room_manager.hpp"
#include "platform/core/registry.hpp"
#include "scenes/offline_room/offline_room_parts.hpp"

namespace manja::scenes {

using match::Emoji_Dialog_Manage;
using match::Offline_Room_Manager;

namespace {

// The opponent's choices are declared on the face the kites see; the registry wants them as the
// manager's own fields.
using ManagerInt = int Offline_Room_Manager::*;

}  // namespace

// Puts the room's and the emoji dialog's members into the global registry. The strings are the
// contract: the emoji buttons, for example, bind to "Emoji_Dialog_Manage.Selected_Emoji_Send", so
// a name changed here must change there too.
void register_offline_room_bindings() {
    Registry& r = Registry::global();
    r.operation("Offline_Room_Manager.ShowEndScoreBoard", &Offline_Room_Manager::ShowEndScoreBoard);
    r.operation("Offline_Room_Manager.Chat_Show_Emoji", &Offline_Room_Manager::Chat_Show_Emoji);
    r.operation("Offline_Room_Manager.Show_AI_Hint_Arrow",
                &Offline_Room_Manager::Show_AI_Hint_Arrow);
    r.operation("Offline_Room_Manager.WaitForConfirmation",
                &Offline_Room_Manager::WaitForConfirmation);
    r.operation("Offline_Room_Manager.PlayAgain", &Offline_Room_Manager::PlayAgain);
    r.operation("Offline_Room_Manager.PlayWithOthers", &Offline_Room_Manager::PlayWithOthers);
    r.operation("Offline_Room_Manager.GetPlayerScore", &Offline_Room_Manager::GetPlayerScore);
    // A pointer to an inherited member has the base class in its type. The braces convert it to a
    // pointer to member of Offline_Room_Manager, so the registry sees the manager as the owner;
    // the three fields after it need the same.
    r.field("Offline_Room_Manager.AI_Spawn_ID", ManagerInt{&Offline_Room_Manager::AI_Spawn_ID});
    r.field("Offline_Room_Manager.AI_KITE_INDEX", ManagerInt{&Offline_Room_Manager::AI_KITE_INDEX});
    r.field("Offline_Room_Manager.AI_Character_Cloth_INDEX",
            ManagerInt{&Offline_Room_Manager::AI_Character_Cloth_INDEX});
    r.field("Offline_Room_Manager.AI_Dori_INDEX", ManagerInt{&Offline_Room_Manager::AI_Dori_INDEX});
    // This field and the WaitForConfirmation operation above differ only in the case of their
    // first letter, so take care when looking either up by name.
    r.field("Offline_Room_Manager.waitForConfirmation", &Offline_Room_Manager::waitForConfirmation);
    r.field("Offline_Room_Manager.canWait", &Offline_Room_Manager::canWait);
    r.field("Offline_Room_Manager.waitForAiPlayer", &Offline_Room_Manager::waitForAiPlayer);
    // Has no data member to point at, so the value is fetched by calling saved_result() on the
    // manager. Only a getter is given.
    r.computed_field<Offline_Room_Manager>(
        "Offline_Room_Manager.saved_result",
        [](const Offline_Room_Manager& m) { return m.saved_result(); });

    r.operation("Emoji_Dialog_Manage.BT_Chat", &Emoji_Dialog_Manage::BT_Chat);
    // Takes the emoji's number as its argument, which each button of the picker supplies when it
    // is bound.
    r.operation("Emoji_Dialog_Manage.Selected_Emoji_Send",
                &Emoji_Dialog_Manage::Selected_Emoji_Send);
    r.operation("Emoji_Dialog_Manage.WaitFor_Close_Dialog",
                &Emoji_Dialog_Manage::WaitFor_Close_Dialog);
}

}  // namespace manja::scenes
