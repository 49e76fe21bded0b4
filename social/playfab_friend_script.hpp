#pragma once
// One entry of the friends panel: whose it is and its online marker. The entry's name, invite
// button and picture are its children "FriendName", "InviteFriendButton" and
// "Avatar/FriendAvatar".

#include <string>

#include "platform/core/component.hpp"

namespace manja::social {

class PlayFabFriendScript : public Component {
  public:
    std::string playfabID;
    GameObject* statusIndicator = nullptr;      // with an image
    GameObject* statusIndicatorText = nullptr;  // with a text
};

}  // namespace manja::social
