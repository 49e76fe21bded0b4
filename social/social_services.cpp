/*
 * Creates the HTTP client and the account client, ties both to a world and takes them out again on
 * destruction. make_social_services first settles the service's address from the stored setting,
 * the embedded server's port and the game server's host. If accounts_base refuses the result, it
 * builds the offline variant, so the caller gets an object either way.
 */
#include "social/social_services.hpp"

#include <cstdlib>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/http/null_http_client.hpp"
#include "platform/http/worker_http_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "social/account_service.hpp"

namespace manja::social {

SocialServices::SocialServices(World& world, device::Device& device, const std::string& base,
                               const std::filesystem::path& data_folder, bool offline)
    : world_(world) {
    if (offline) {
        http_ = std::make_unique<http::NullHttpClient>();
    } else {
        http_ = std::make_unique<http::WorkerHttpClient>();
    }
    // The account client is built on the HTTP client, so `http_` has to exist first.
    account_ = std::make_unique<AccountService>(*http_, device, base, data_folder / kTokenFileName);
    world_.add_system(*http_);
    world_.add_system(*account_);
    world_.services().provide<AccountService>(account_.get());
}

SocialServices::~SocialServices() {
    // The service entry is cleared only while it still names this account client; one provided by
    // somebody else since then stays.
    if (world_.services().find<AccountService>() == account_.get())
        world_.services().provide<AccountService>(nullptr);
    // Both leave the world before they are freed, so that it keeps no reference to a dead system.
    // The account client goes before the HTTP client it was built on.
    world_.remove_system(*account_);
    world_.remove_system(*http_);
    account_.reset();
    http_.reset();
}

std::unique_ptr<SocialServices> make_social_services(World& world, device::Device& device,
                                                     const prefs::PrefStore& store,
                                                     const std::string& game_server,
                                                     int embedded_port,
                                                     const std::filesystem::path& data_folder) {
    // "HOST:7000" gives "HOST"; with no colon, rfind returns npos and the whole text is the host.
    const std::string host = game_server.substr(0, game_server.rfind(':'));
    std::string setting = store.get_string(AccountService::kUrlSetting);
    if (setting.empty() && embedded_port > 0 && !std::getenv(AccountService::kUrlSetting))
        setting = "http://" + host + ":" + std::to_string(embedded_port);
    std::string why;
    const auto base = accounts_base(setting, host, why);
    if (!base) {
        log::error(std::string("bad ") + AccountService::kUrlSetting + ": " + why +
                   "; playing without accounts");
        return std::make_unique<SocialServices>(world, device, "http://127.0.0.1:1", data_folder,
                                                true);
    }
    log::info("accounts service: " + *base);
    return std::make_unique<SocialServices>(world, device, *base, data_folder);
}

}  // namespace manja::social
