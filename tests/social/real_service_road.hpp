#pragma once
// The players of the social road against manja-server's own accounts service: the server runs
// embedded, with its SQLite file in the test's temporary folder.

#include "server/accounts/accounts_context.hpp"
#include "server/accounts/accounts_service.hpp"
#include "tests/social/social_road.hpp"

namespace manja::testing {

class RealServiceRoad : public SocialRoad {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir);
        server::ServerConfig c = server::game_config();
        c.accounts.database = (dir / "accounts.sqlite3").string();
        c.accounts.hash_memory_mb = 8;  // a quick hash for the test; its cost is a setting
        std::string error;
        server = server::EmbeddedServer::start(c, error);
        ASSERT_TRUE(server) << error;
        ::setenv(social::AccountService::kUrlSetting, server->accounts_url().c_str(), 1);
    }

    // Signs up in the browser pages; the account's id.
    std::string sign_up(sim::SimSession& s, const std::string& name) {
        const std::string out = ask(s, "social login " + name + " kite-secret-1 signup");
        EXPECT_NE(out.find(R"("social": "logged-in")"), std::string::npos) << out;
        return account(s) ? account(s)->facebookIDMy : "";
    }
};

}  // namespace manja::testing
