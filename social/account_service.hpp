#pragma once
// The game's client of the accounts service, in the place where a phone game has its social
// network's library: initialise, log in with read permissions (in the player's browser, with
// the answer coming back on a one-shot loopback port), the token's user id, graph queries,
// pictures, app requests and log out. Answers reach their callbacks on the main thread between
// frames; the login is watched each frame (the service is a System of the world).

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/system.hpp"
#include "platform/http/http_client.hpp"
#include "platform/http/pkce.hpp"
#include "social/lifeline.hpp"
#include "social/token_file.hpp"

namespace manja::art {
struct Image;
}
namespace manja::device {
class Device;
}
namespace manja::http {
class LoopbackListener;
}

namespace manja::social {

struct LoginResult {
    bool logged_in = false;
    bool cancelled = false;  // the player refused, closed or let the login time out
    std::string error;       // why there is no login, for the log
    std::string user_id;
    std::vector<std::string> granted;
};

// A JSON answer: `ok` with its object, or the service's refusal (its "error" and "message") or
// the network's reason in `error`.
struct GraphResult {
    bool ok = false;
    int status = 0;
    nlohmann::json body;
    std::string error;
};

using Picture = std::shared_ptr<const art::Image>;

class AccountService : public System {
  public:
    static constexpr const char* kClientId = "manja-game";
    // The setting (preference or environment) that names the service: "http://host:port".
    static constexpr const char* kUrlSetting = "MANJA_ACCOUNTS_URL";
    static constexpr int kDefaultPort = 7351;
    // How long the browser may take before the login is given up.
    static constexpr double kLoginTimeout = 300;

    AccountService(http::HttpClient& http, device::Device& device, std::string base,
                   std::filesystem::path token_file);
    ~AccountService() override;

    const std::string& base() const { return base_; }
    http::HttpClient& http() { return http_; }

    // Reads the kept token (an expired one is dropped); `done` runs at once with true.
    void Init(const std::function<void(bool)>& done);
    bool IsInitialized() const { return initialised_; }
    bool IsLoggedIn() const { return !token_.access_token.empty(); }
    const std::string& user_id() const { return token_.user_id; }
    const std::string& access_token() const { return token_.access_token; }

    // Opens the browser on the authorisation page; `done` gets the outcome. A login already
    // under way is cancelled first.
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done);
    bool login_pending() const { return listener_ != nullptr || exchanging_; }
    // The page the browser was sent to (for a driver that plays the browser); empty when none.
    const std::string& authorize_url() const { return authorize_url_; }
    void cancel_login();
    // Ends the token at the service and forgets it here.
    void LogOut();
    // The token was refused (expired or revoked): it is forgotten; the game shows the guest.
    void forget_token();

    // "me?fields=name", "/me/friends", ...: GET with the token.
    void API(std::string path, std::function<void(const GraphResult&)> done);
    // A JSON POST with the token.
    void post(std::string path, nlohmann::json body, std::function<void(const GraphResult&)> done);
    // A GET without the token (public records).
    void get_public(std::string path, std::function<void(const GraphResult&)> done);
    // A picture by its id (validated first); null when the id is not valid or there is none.
    void picture(std::string_view id, int size, std::function<void(Picture)> done);
    // A picture from an address the service gave (it must be on the service itself).
    void picture_at(const std::string& url, std::function<void(Picture)> done);

    void begin_frame(World&) override;

  private:
    void finish_login(LoginResult result);
    void exchange(const std::string& code);
    http::HttpRequest request(http::Method method, std::string path, bool with_token) const;
    std::function<void(const http::HttpResponse&)> json_answer(
        std::function<void(const GraphResult&)> done, bool with_token);

    http::HttpClient& http_;
    device::Device& device_;
    std::string base_;
    std::filesystem::path token_file_;
    bool initialised_ = false;
    StoredToken token_;

    std::unique_ptr<http::LoopbackListener> listener_;
    http::Pkce pkce_;
    std::string redirect_uri_;
    std::string authorize_url_;
    std::vector<std::string> permissions_;
    std::function<void(const LoginResult&)> login_done_;
    std::chrono::steady_clock::time_point login_started_;
    bool exchanging_ = false;
    http::RequestId exchange_id_ = 0;
    Lifeline life_;  // answers that come after the service has gone are dropped
};

// The accounts service's address: the kUrlSetting preference when set, else the environment
// variable of that name, else http://<game server's host>:7351. Nothing with `why` when the
// chosen text is not an http(s) address.
std::optional<std::string> accounts_base(const std::string& preference,
                                         const std::string& game_server_host, std::string& why);

}  // namespace manja::social
