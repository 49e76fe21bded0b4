#pragma once
// The presence client's owner on the home screen: connects under the account once logged in,
// says online, subscribes to the friends' status and passes it to the friends panel, sends the
// challenge to a friend and opens the invitation dialog for a challenge that comes in.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "social/chat_client.hpp"

namespace manja::social {

class Chat_Status_Manager : public Component, public ChatListener {
  public:
    static inline Chat_Status_Manager* Instance = nullptr;
    static Chat_Status_Manager* of(World& w);

    std::string GameVersionCode;
    std::vector<std::string> FriendsList;
    std::unique_ptr<ChatClient> chatClient;
    std::string USER_NAME;

    void Connect(const std::string& UserName);
    void Disconnect();
    void Add_Friend_As_Chat(const std::vector<std::string>& friendsIDs);
    void challengeFriend_Invite(const std::string& id, const std::string& message);

    // ChatListener.
    void OnConnected() override;
    void OnDisconnected() override;
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage,
                        const std::string& message) override;
    void OnPrivateMessage(const std::string& sender, const std::string& message,
                          const std::string& channelName) override;
    void OnAppRequest(const std::string& sender_name, const std::string& message) override;
    void DebugReturn(int level, const std::string& message) override;

    void awake() override;
    void update() override;
    void on_destroy() override;
    void on_application_quit() override;
};

}  // namespace manja::social
