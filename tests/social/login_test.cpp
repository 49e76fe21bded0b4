// The desktop login as a player goes through it: the account panel's button opens the browser
// on the authorisation page, the answer comes back to the game's one-shot port, the code is
// exchanged with its PKCE verifier, and the token is kept where only the player can read it.

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/http/url.hpp"
#include "tests/social/social_road.hpp"

namespace manja::testing {
namespace {

// What the player's browser does with the authorisation page: the page answers with a redirect
// to the game's loopback port, which the browser then visits.
void browse(const std::string& url) {
    std::string why;
    const auto base = http::service_base(url, why);
    ASSERT_TRUE(base) << why;
    httplib::Client page(*base);
    const auto answer = page.Get(url.substr(url.find('/', base->find("://") + 3)));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 302) << answer->body;
    const std::string back = answer->get_header_value("Location");
    const auto game = http::service_base(back, why);
    ASSERT_TRUE(game) << why;
    httplib::Client loopback(*game);
    const auto visit = loopback.Get(back.substr(back.find('/', game->find("://") + 3)));
    ASSERT_TRUE(visit);
    EXPECT_EQ(visit->status, 200);
}

TEST_F(SocialRoad, TheBrowserLoginBringsTheAccountAndAPrivateTokenThatOutlivesTheRun) {
    accounts.add_user("17", "Asha");
    sim::SimSession& s = player("Typed");
    EXPECT_EQ(text(s, "Home_Player_Name"), "Typed");
    const int coins_before = s.prefs().get_int("TOTAL_COIN");
    press(s, "BT_Account_Login");
    auto& service = s.world().services().get<social::AccountService>();
    ASSERT_TRUE(service.login_pending());
    // The browser covers the game: it stands still under the notice until the answer comes.
    EXPECT_EQ(s.world().time_scale(), 0);
    EXPECT_TRUE(shown(s, "Login_Wait_Can"));
    const std::string url = service.authorize_url();
    for (const char* part : {"response_type=code", "client_id=manja-game",
                             "code_challenge=", "code_challenge_method=S256",
                             "state=", "scope=public_profile%20email%20user_friends",
                             "redirect_uri=http%3A%2F%2F127.0.0.1%3A"})
        EXPECT_NE(url.find(part), std::string::npos) << part << " in " << url;
    browse(url + "&as=17");
    ASSERT_TRUE(until([&] { return account(s)->nameMy == "Asha"; }));
    EXPECT_EQ(s.world().time_scale(), 1);
    EXPECT_FALSE(shown(s, "Login_Wait_Can"));
    EXPECT_EQ(s.prefs().get_string("LoggedType"), "Facebook");
    EXPECT_EQ(s.prefs().get_string("MAIN_Player_NAME"), "Asha");
    EXPECT_EQ(account(s)->facebookIDMy, "17");
    EXPECT_EQ(s.prefs().get_int("TOTAL_COIN"), coins_before + 500) << "the first login pays";
    EXPECT_EQ(s.prefs().get_int("OneTimeLogin_Reward"), 1);
    EXPECT_TRUE(until([&] { return text(s, "Home_Player_Name") == "Asha"; }));
    EXPECT_TRUE(shown(s, "BT_Account_Logout"));
    EXPECT_FALSE(shown(s, "BT_Account_Login"));
    EXPECT_TRUE(until([&] { return chatting(s) && accounts.status_of("17") == 2; }));

    // The token: in a file of the data folder that only the player may read, nowhere else.
    const auto file = data_of(0) / social::kTokenFileName;
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
    const std::string token = service.access_token();
    ASSERT_FALSE(token.empty());
    for (const auto& e : s.prefs().entries()) {
        if (const auto* v = std::get_if<std::string>(&e.value)) {
            EXPECT_EQ(v->find(token), std::string::npos) << e.key;
        }
    }
    EXPECT_EQ(ask(s, "log").find(token), std::string::npos) << "the token is never logged";

    // The next run resumes the login without the browser.
    ask(s, "app quit");
    players.clear();
    sim::SimOptions o;
    o.data_dir = data_of(0).string();
    players.push_back(std::make_unique<sim::SimSession>(o));
    sim::SimSession& again = *players.back();
    ask(again, "load HomeScreen");
    ASSERT_TRUE(until([&] { return account(again) && account(again)->nameMy == "Asha"; }));
    EXPECT_FALSE(again.world().services().get<social::AccountService>().login_pending());
}

TEST_F(SocialRoad, ARefusedOrCancelledLoginLeavesTheGuestAsItWas) {
    accounts.add_user("17", "Asha");
    sim::SimSession& s = player("Typed");
    auto& service = s.world().services().get<social::AccountService>();

    press(s, "BT_Account_Login");
    browse(service.authorize_url() + "&deny=1");
    ASSERT_TRUE(until([&] { return !service.login_pending(); }));
    EXPECT_NE(ask(s, "log").find("User cancelled login"), std::string::npos);
    EXPECT_EQ(s.world().time_scale(), 1);
    EXPECT_NE(s.prefs().get_string("LoggedType"), "Facebook");
    EXPECT_EQ(s.prefs().get_string("MAIN_Player_NAME"), "Typed");
    EXPECT_FALSE(account(s)->LoggedIn);

    // Given up from the game's notice: the port closes and a late answer finds nobody.
    press(s, "BT_Account_Login");
    const std::string url = service.authorize_url();
    press(s, "BT_Cancel_Login");
    EXPECT_FALSE(service.login_pending());
    EXPECT_EQ(s.world().time_scale(), 1);
    httplib::Client page(accounts.base());
    const auto redirect = page.Get(url.substr(url.find("/oauth")) + "&as=17");
    ASSERT_TRUE(redirect);
    const std::string loc = redirect->get_header_value("Location");
    std::string why;
    httplib::Client late(http::service_base(loc, why).value_or("http://127.0.0.1:1"));
    late.set_connection_timeout(1);
    const auto visit = late.Get(loc.substr(loc.find("/callback")));
    EXPECT_TRUE(!visit || visit->status != 200);
    ask(s, "frames 10");
    EXPECT_FALSE(account(s)->LoggedIn);
}

TEST_F(SocialRoad, AnExpiredTokenIsForgottenAndTheGuestComesBack) {
    accounts.add_user("17", "Asha");
    sim::SimSession& s = player("Asha", "17");
    ASSERT_TRUE(until([&] { return account(s)->nameMy == "Asha" && chatting(s); }));
    accounts.revoke_all();
    // The next request finds the token refused; the presence client stops with it.
    ASSERT_TRUE(until([&] {
        return !s.world().services().get<social::AccountService>().IsLoggedIn() && !chatting(s);
    }));
    EXPECT_FALSE(std::filesystem::exists(data_of(0) / social::kTokenFileName));
}

}  // namespace
}  // namespace manja::testing
