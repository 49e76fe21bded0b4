/*
 * Owns the ChatClient and acts as its listener. Connect() creates the client, update() calls its
 * Service() each frame, and that call brings status changes, invitations and log lines back into
 * the listener methods here. chatClient is null until Connect() succeeds and again after
 * Disconnect(), so its users check it first. Destroying the component and quitting the application
 * both go through Disconnect(), which may therefore run twice.
 */
#include "social/chat_status_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "social/account_service.hpp"
#include "social/facebook_friend_list.hpp"
#include "social/facebook_manager.hpp"
#include "social/invitation.hpp"
#include "social/photon_chat_listener.hpp"

namespace manja::social {

Chat_Status_Manager* Chat_Status_Manager::of(World& w) {
    if (Instance && &Instance->world() == &w) return Instance;
    return w.find_object_of_type<Chat_Status_Manager>(true);
}

void Chat_Status_Manager::awake() {
    log::info("game version " + GameVersionCode);
    Instance = this;
}

void Chat_Status_Manager::on_destroy() {
    Disconnect();
    if (Instance == this) Instance = nullptr;
}

void Chat_Status_Manager::on_application_quit() {
    Disconnect();
}

void Chat_Status_Manager::Connect(const std::string& UserName) {
    AccountService* a = world().services().find<AccountService>();
    if (!a) return;
    // An earlier client is destroyed by this assignment, and whatever still waited in its inbox
    // goes with it.
    chatClient = std::make_unique<ChatClient>(*this, *a);
    if (!chatClient->Connect(UserName)) {
        chatClient.reset();
        return;
    }
    log::info("Connecting as: " + UserName);
    USER_NAME = UserName;
}

void Chat_Status_Manager::Disconnect() {
    if (!chatClient) return;
    chatClient->Disconnect();
    // Delivers the events still queued, among them the Disconnected just added, before reset()
    // throws the inbox away. No poll starts, as the client is no longer connected.
    chatClient->Service();
    chatClient.reset();
}

void Chat_Status_Manager::update() {
    if (chatClient) chatClient->Service();
}

void Chat_Status_Manager::OnConnected() {
    if (chatClient) chatClient->SetOnlineStatus(ChatClient::kOnline);
}

void Chat_Status_Manager::OnDisconnected() {
    log::info("On Disconnect...");
}

void Chat_Status_Manager::DebugReturn(int level, const std::string& message) {
    if (level == 1) {
        log::error(message);
    } else if (level == 2) {
        log::warning(message);
    } else {
        log::info(message);
    }
}

void Chat_Status_Manager::OnStatusUpdate(const std::string& user, int status, bool,
                                         const std::string& message) {
    const std::string s = std::to_string(status);
    log::info("status: " + user + " is " + s + ". Msg:" + message);
    log::info("Status change for: " + user + " to: " + s);
    Facebook_Friend_List* friends = Facebook_Friend_List::of(world());
    if (!friends) return;
    // The list keeps a status as text, so 2 is stored as "2". A user not yet in it is added rather
    // than dropped, and the panel is then given the number itself.
    bool found = false;
    for (auto& [id, text] : friends->friendsStatuses) {
        if (id == user) {
            text = s;
            found = true;
        }
    }
    if (!found) friends->friendsStatuses.emplace_back(user, s);
    friends->updateFriendStatus(status, user);
}

void Chat_Status_Manager::OnPrivateMessage(const std::string& sender, const std::string& message,
                                           const std::string&) {
    // Messages under the player's own id are ignored, so nobody is shown a dialog for their own
    // challenge.
    if (sender == USER_NAME) return;
    std::string why;
    const auto invitation = parse_invitation(message, why);
    if (!invitation) {
        log::info("a private message that is not an invitation was ignored: " + why);
        return;
    }
    if (auto* dialog = PhotonChatListener::of(world()))
        dialog->showInvitationDialog("invited", invitation->name, invitation->code, "");
}

void Chat_Status_Manager::OnAppRequest(const std::string& sender_name, const std::string& message) {
    log::info("app request from " + sender_name + ": " + message);
    if (auto* device = world().services().find<device::Device>())
        device->show_toast(sender_name + ": " + message);
}

// Call this after Connect(): without a client the ids are only kept in FriendsList, and neither
// Connect() nor OnConnected() sends them.
void Chat_Status_Manager::Add_Friend_As_Chat(const std::vector<std::string>& friendsIDs) {
    FriendsList = friendsIDs;
    if (chatClient) chatClient->AddFriends(friendsIDs);
    std::string all;
    for (const auto& id : friendsIDs) all += (all.empty() ? "" : ", ") + id;
    log::info("AS a Friend : " + all);
}

void Chat_Status_Manager::challengeFriend_Invite(const std::string& id,
                                                 const std::string& message) {
    if (!chatClient) return;
    auto* fb = Facebook_Manager::of(world());
    const std::string name = fb ? fb->nameMy : std::string();
    // The client's 512-byte limit applies to the composed text, not to message alone. A lost
    // connection or an invalid id also gives false.
    if (!chatClient->SendPrivateMessage(id, compose_invitation(name, message)))
        log::warning("the challenge could not be sent to " + id);
}

}  // namespace manja::social
