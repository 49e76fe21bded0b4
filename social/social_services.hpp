#pragma once
// What a world needs to reach the accounts service: the HTTP client and the account client,
// both taking part in the world's frames, the account client provided as a world service.

#include <filesystem>
#include <memory>
#include <string>

namespace manja {
class World;
}
namespace manja::device {
class Device;
}
namespace manja::http {
class HttpClient;
}
namespace manja::prefs {
class PrefStore;
}

namespace manja::social {

class AccountService;

class SocialServices {
  public:
    // `base` is the service's "http://host:port" (accounts_base); the token is kept in
    // `data_folder`. With `offline` no request leaves the machine.
    SocialServices(World& world, device::Device& device, const std::string& base,
                   const std::filesystem::path& data_folder, bool offline = false);
    ~SocialServices();
    SocialServices(const SocialServices&) = delete;
    SocialServices& operator=(const SocialServices&) = delete;

    AccountService& account() { return *account_; }
    http::HttpClient& http() { return *http_; }

  private:
    World& world_;
    std::unique_ptr<http::HttpClient> http_;
    std::unique_ptr<AccountService> account_;
};

// The services for the game's window or driver: the accounts service named by the
// MANJA_ACCOUNTS_URL preference or environment variable, else the one beside the game server
// ("HOST:PORT" in `game_server`; `embedded_port` when that server runs inside the game). A bad
// setting is logged and the game plays without accounts (every request answers offline).
std::unique_ptr<SocialServices> make_social_services(World& world, device::Device& device,
                                                     const prefs::PrefStore& store,
                                                     const std::string& game_server,
                                                     int embedded_port,
                                                     const std::filesystem::path& data_folder);

}  // namespace manja::social
