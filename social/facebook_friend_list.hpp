#pragma once
// The friends panel of a challenge room: the account's friends, each marked online or offline
// from the presence service; pressing an online friend's button sends the challenge.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "social/lifeline.hpp"

namespace manja::social {

class PlayFabFriendScript;

class Facebook_Friend_List : public Component {
  public:
    static inline Facebook_Friend_List* Instance = nullptr;
    static Facebook_Friend_List* of(World& w);
    static constexpr const char* kFriendTemplate = "FriendEntry";
    static constexpr int kPictureSize = 92;

    bool alreadyGotFriends = false;
    GameObject* friendsMenu = nullptr;
    Transform* list = nullptr;
    std::string friendPrefab = kFriendTemplate;
    std::vector<PlayFabFriendScript*> friendsObjects;
    // [user id, status text], kept by the chat manager.
    std::vector<std::pair<std::string, std::string>> friendsStatuses;
    GameObject* No_Friend_Msg_Obj = nullptr;
    float row_height = 120;  // the scene's entry height, for stacking

    void getFriends_PlayingThisGame();
    void showFriends(const std::vector<std::string>& friendsNames,
                     const std::vector<std::string>& friendsIDs,
                     const std::vector<std::string>& friendsAvatars);
    void showFriends();  // refresh
    void updateFriendStatus(int status, const std::string& id);
    void ChallengeFriend(const std::string& id);
    void hideFriends(const std::string& id);
    void InviteFriend(const std::string& i);
    void Logout_To_All_Friend_Empty();
    void BT_Close_Friends();

    // The known status text of `id`, or empty.
    std::string status_of(const std::string& id) const;

    void awake() override;
    void on_destroy() override;

  private:
    void move_to_end(PlayFabFriendScript& entry);
    bool in_fetch_order() const;
    void restack();
    void notice();

    Lifeline life_;
};

}  // namespace manja::social
