#pragma once
// The in-match emoji picker: a dialog of emoji buttons that the chat button opens and closes.
// A chosen emoji shows in the offline room's bubble, or goes to the other players of an online
// match through the scene's sender; either way the picker closes.

#include <functional>

#include "platform/core/component.hpp"

namespace manja::match {

class Emoji_Dialog_Manage : public Component {
  public:
    static constexpr double kCloseSeconds = 5;

    GameObject* Emoji_Dialog_Obj = nullptr;
    // Sends an emoji in an online match (the online match manager's WaitFor_SendEmoji); the
    // online scene sets it.
    std::function<void(int)> send_online;

    void BT_Chat();
    void Selected_Emoji_Send(int val);
    // Hides the picker 5 s from now when it is still showing; a newer call starts the 5 s anew.
    void WaitFor_Close_Dialog();

    bool showing() const;

  private:
    Sequence close_later();
    SequenceId close_sequence_ = 0;
};

}  // namespace manja::match
