// The login page in a real headless Chromium: it opens the game's authorisation link, fills
// the sign-up form, allows the game in, and follows the redirect to the game's loopback
// listener, whose code then buys a working token.

#include <mutex>

#include "tests/server/accounts_browser.hpp"
#include "tests/server/accounts_fixture.hpp"

namespace manja::server::testing_support {
namespace {

// What the game's one-shot loopback port does: wait for the browser's redirect.
class CallbackListener {
  public:
    // Binding happens before the thread starts, so port() is valid as soon as the object exists.
    // The handler runs on a server thread, hence the lock around the two strings.
    CallbackListener() {
        http_.Get("/callback", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard held(mutex_);
            code_ = req.get_param_value("code");
            state_ = req.get_param_value("state");
            res.set_content("<p>You can go back to the game.</p>", "text/html");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    ~CallbackListener() {
        while (!http_.is_running()) std::this_thread::yield();
        // stop() has no effect on a server that is not listening yet, and join() would then never
        // return; the loop above waits for that moment.
        http_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    // Copies both strings under one lock, so they belong to the same redirect. An empty code means
    // that none has arrived.
    std::pair<std::string, std::string> received() {
        std::lock_guard held(mutex_);
        return {code_, state_};
    }

  private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string code_, state_;
};

using BrowserLoginTest = AccountsFixture;

TEST_F(BrowserLoginTest, ChromiumSignsUpAllowsTheGameAndLandsOnTheLoopbackListener) {
    const auto binary = HeadlessChromium::find_binary();
    if (!binary) GTEST_SKIP() << "chromium not found on PATH (or set MANJA_CHROMIUM)";
    HeadlessChromium browser;
    std::string why;
    if (!browser.start(*binary, why)) GTEST_SKIP() << "chromium cannot start: " << why;

    CallbackListener listener;
    // The port differs from run to run, so this exact string goes into the link and again into
    // exchange().
    const std::string redirect =
        "http://127.0.0.1:" + std::to_string(listener.port()) + "/callback";
    const std::string url =
        "http://127.0.0.1:" + std::to_string(service->port()) + authorize_path(redirect);
    ASSERT_TRUE(browser.open(url));
    ASSERT_TRUE(browser.wait_for("document.getElementById('signup') !== null", 10));
    // requestSubmit() runs the form's validation and submit handlers as a click would, which
    // submit() skips.
    browser.evaluate(
        "document.getElementById('signup-name').value = 'Asha';"
        "document.getElementById('signup-password').value = 'kite-string-9';"
        "document.getElementById('signup').requestSubmit(); true");
    // On failure the page's own text is printed, which shows what it displayed instead of the
    // consent form.
    ASSERT_TRUE(browser.wait_for("document.getElementById('allow') !== null", 10))
        << browser.evaluate("document.body ? document.body.innerText : ''");
    browser.evaluate("document.getElementById('allow').click(); true");

    std::pair<std::string, std::string> got;
    // Polls for up to ten seconds, 200 rounds of 50 ms, and stops at the first non-empty code.
    for (int i = 0; i < 200 && got.first.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        got = listener.received();
    }
    ASSERT_FALSE(got.first.empty()) << "the redirect never reached the listener";
    // The state put into the link by authorize_path() has to come back unchanged.
    EXPECT_EQ(got.second, "st4te");
    const auto [status, token] = exchange(got.first, kVerifier, redirect);
    ASSERT_EQ(status, 200) << token.dump();
    // Reading the name back ties the token to the account that was just signed up in the browser.
    EXPECT_EQ(get("/me?fields=name", token["access_token"]).second["name"], "Asha");
}

}  // namespace
}  // namespace manja::server::testing_support
