#pragma once
// The game's presence and private-message client, in the place of a chat service's library:
// connect under the account, publish the own status, subscribe to friends' status, send private
// messages. Incoming traffic is one long poll at a time on the accounts service; what arrives
// waits in a bounded inbox until Service() hands it to the listener, once per frame.

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/http/http_client.hpp"
#include "social/lifeline.hpp"

namespace manja::social {

class AccountService;

class ChatListener {
  public:
    virtual ~ChatListener() = default;
    virtual void OnConnected() = 0;
    virtual void OnDisconnected() = 0;
    virtual void OnStatusUpdate(const std::string& user, int status, bool gotMessage,
                                const std::string& message) = 0;
    virtual void OnPrivateMessage(const std::string& sender, const std::string& message,
                                  const std::string& channelName) = 0;
    // An app request from a friend ("Come play this great game!").
    virtual void OnAppRequest(const std::string& sender_name, const std::string& message) = 0;
    // 1 error, 2 warning, anything else information.
    virtual void DebugReturn(int level, const std::string& message) = 0;
};

class ChatClient {
  public:
    static constexpr int kOnline = 2;
    static constexpr int kOffline = 0;
    static constexpr int kPollWaitSeconds = 25;
    static constexpr std::size_t kInboxLimit = 256;
    static constexpr std::size_t kLongestMessage = 512;

    ChatClient(ChatListener& listener, AccountService& account);
    // Says offline (without waiting for the answer) and drops every answer still to come.
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    // False when the account is not logged in.
    bool Connect(const std::string& user_id);
    void Disconnect();
    bool connected() const { return connected_; }
    const std::string& user_id() const { return user_id_; }

    // Hands what has arrived to the listener and keeps the long poll going.
    void Service();

    bool SetOnlineStatus(int status);
    bool AddFriends(const std::vector<std::string>& ids);
    // At most kLongestMessage bytes; false for a longer text or an id that is not one.
    bool SendPrivateMessage(const std::string& to, const std::string& text);

  private:
    struct Event {
        enum class Kind { Connected, Disconnected, Status, Message, AppRequest, Debug } kind;
        std::string user;
        int status = 0;
        std::string text;
        std::string extra;
    };

    void push(Event e);
    void poll();
    void post(const char* path, std::string body, const char* what);
    void on_events(const http::HttpResponse& a);
    void lost(const std::string& why);

    ChatListener& listener_;
    AccountService& account_;
    std::string user_id_;
    bool connected_ = false;
    bool polling_ = false;
    std::int64_t after_ = 0;
    int failures_ = 0;
    std::chrono::steady_clock::time_point next_poll_{};
    std::deque<Event> inbox_;
    std::size_t dropped_ = 0;  // the oldest went when the inbox was full
    std::vector<http::RequestId> requests_;
    Lifeline life_;
};

}  // namespace manja::social
