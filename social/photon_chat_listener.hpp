#pragma once
// The invitation dialog: a friend's challenge with accept and reject; accepting joins the
// friend's challenge room, unless the player already sits in a room.

#include <string>

#include "platform/core/component.hpp"

namespace manja::ui {
class Text;
}

namespace manja::social {

class PhotonChatListener : public Component {
  public:
    static inline PhotonChatListener* Instance = nullptr;
    static PhotonChatListener* of(World& w);

    ui::Text* text = nullptr;
    std::string roomName;
    std::string type;
    GameObject* okButton = nullptr;
    GameObject* rejectButton = nullptr;
    GameObject* acceptButton = nullptr;
    GameObject* dialog = nullptr;  // shown for "InvitationDialogShow", hidden for "...Hide"
    bool leftRoom = false;
    bool Joined = false;

    void showInvitationDialog(const std::string& type, const std::string& name,
                              const std::string& room, const std::string& tableNumber);
    void hideDialog(const std::string& a);
    void JoinRoom(const std::string& a);
    void BT_Accept() { hideDialog("accepted"); }
    void BT_Reject() { hideDialog("rejected"); }

    void awake() override;
    void on_destroy() override;
};

}  // namespace manja::social
