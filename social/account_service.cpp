/*
 * Logs the player in through the browser with an authorization code and PKCE, keeps the token in a
 * file, and sends requests to the service. LogInWithReadPermissions opens a loopback listener and
 * the browser; begin_frame polls the listener, exchange trades the code for a token, and
 * finish_login clears the shared login state and reports the outcome. API and post send nothing
 * unless token_ is set; json_answer turns answers into a GraphResult and can drop the token.
 */
#include "social/account_service.hpp"

#include <cstdlib>

#include "platform/art/image.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/http/loopback_listener.hpp"
#include "platform/http/url.hpp"
#include "platform/render/png.hpp"
#include "social/account_ids.hpp"

namespace manja::social {

namespace {

// Wall-clock time, because an expiry kept in the token file must still mean the same after a
// restart.
std::int64_t unix_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string joined(const std::vector<std::string>& words, const char* between) {
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += between;
        out += w;
    }
    return out;
}

std::string with_slash(std::string path) {
    return path.starts_with('/') ? path : "/" + path;
}

// A failed request and a body that does not decode both give null, so callers have one case to
// handle.
Picture decoded(const http::HttpResponse& a) {
    if (!a.ok()) return nullptr;
    std::string error;
    auto image = render::decode_image(
        {reinterpret_cast<const std::uint8_t*>(a.body.data()), a.body.size()}, error);
    if (!image) return nullptr;
    return std::make_shared<const art::Image>(std::move(*image));
}

}  // namespace

AccountService::AccountService(http::HttpClient& http, device::Device& device, std::string base,
                               std::filesystem::path token_file)
    : http_(http), device_(device), base_(std::move(base)), token_file_(std::move(token_file)) {}

// Cancels a running exchange without calling login_done_, so a caller still waiting for an outcome
// hears nothing.
AccountService::~AccountService() {
    if (exchange_id_) http_.cancel(exchange_id_);
}

void AccountService::Init(const std::function<void(bool)>& done) {
    if (!initialised_) {
        // Only the first call reads the file. `done` gets true even when no token was kept;
        // IsLoggedIn() tells whether there is one.
        initialised_ = true;
        if (auto t = read_token(token_file_)) {
            // An expires_at of 0 is taken as no expiry. The end second itself counts as expired:
            // with 5000 the token is accepted at 4999 and erased at 5000.
            if (t->expires_at == 0 || t->expires_at > unix_now()) {
                token_ = std::move(*t);
            } else {
                erase_token(token_file_);
            }
        }
    }
    if (done) done(true);
}

void AccountService::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                              std::function<void(const LoginResult&)> done) {
    cancel_login();
    std::string error;
    // The listener comes first because the redirect address sent to the service is its own. If it
    // cannot open, `done` hears the reason at once and no login is pending.
    listener_ = http::LoopbackListener::open(error);
    if (!listener_) {
        LoginResult r;
        r.error = error;
        if (done) done(r);
        return;
    }
    pkce_ = http::make_pkce();
    permissions_ = permissions;
    redirect_uri_ = listener_->redirect_uri();
    login_done_ = std::move(done);
    // Steady time, so a change of the system clock does not alter the timeout.
    login_started_ = std::chrono::steady_clock::now();
    // The address carries only the challenge; the verifier stays here until exchange() sends it,
    // which ties the code to this login. `state` must come back unchanged in begin_frame.
    authorize_url_ = base_ + "/oauth/authorize?" +
                     http::form_encode({{"response_type", "code"},
                                        {"client_id", kClientId},
                                        {"redirect_uri", redirect_uri_},
                                        {"code_challenge", pkce_.challenge},
                                        {"code_challenge_method", "S256"},
                                        {"state", pkce_.state},
                                        {"scope", joined(permissions, " ")}});
    log::info("opening the account page in the browser");
    device_.open_url(authorize_url_);
}

void AccountService::cancel_login() {
    if (!login_pending()) return;
    LoginResult r;
    r.cancelled = true;
    r.error = "cancelled";
    finish_login(r);
}

// Ends a login at either stage, the wait for the browser or the exchange. The state is reset and
// login_done_ emptied before the callback runs, so the callback finds login_pending() false, may
// start another login and is not called twice for one.
void AccountService::finish_login(LoginResult result) {
    listener_.reset();
    if (exchange_id_) http_.cancel(exchange_id_);
    exchange_id_ = 0;
    exchanging_ = false;
    authorize_url_.clear();
    pkce_ = {};
    auto done = std::exchange(login_done_, nullptr);
    if (done) done(result);
}

void AccountService::begin_frame(World&) {
    if (!listener_) return;
    if (auto cb = listener_->take()) {
        // One answer ends the wait: without a listener later frames return at the top, so the
        // timeout below does not run during the exchange.
        listener_.reset();
        if (cb->state != pkce_.state) {
            // Someone else's answer, or a page opened twice: never exchanged.
            LoginResult r;
            r.error = "the login answer does not match the request";
            finish_login(r);
            return;
        }
        if (!cb->error.empty()) {
            LoginResult r;
            r.cancelled = true;
            r.error = cb->error;
            finish_login(r);
            return;
        }
        exchange(cb->code);
        return;
    }
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - login_started_;
    if (waited.count() > kLoginTimeout) {
        LoginResult r;
        r.cancelled = true;
        r.error = "the login took too long";
        finish_login(r);
    }
}

void AccountService::exchange(const std::string& code) {
    exchanging_ = true;
    http::HttpRequest r = request(http::Method::Post, "/oauth/token", false);
    r.content_type = "application/x-www-form-urlencoded";
    // The token request must repeat the redirect address of the authorisation request, which is
    // why redirect_uri_ outlives the listener.
    r.body = http::form_encode({{"grant_type", "authorization_code"},
                                {"code", code},
                                {"redirect_uri", redirect_uri_},
                                {"client_id", kClientId},
                                {"code_verifier", pkce_.verifier}});
    exchange_id_ = http_.send(std::move(r), life_.guard([this](const http::HttpResponse& a) {
        // This request is over, so its id is cleared before finish_login, which would otherwise
        // try to cancel it.
        exchange_id_ = 0;
        LoginResult result;
        const auto j = nlohmann::json::parse(a.body, nullptr, false);
        const bool shaped = a.ok() && j.is_object() && j.contains("access_token") &&
                            j["access_token"].is_string() && j.contains("user_id") &&
                            j["user_id"].is_string() &&
                            valid_account_id(j["user_id"].get<std::string>());
        if (!shaped) {
            // Status 0 means no HTTP answer came, so the network's reason is used. A 400 with
            // message "expired" reads "the service refused the login (400): expired"; a 200
            // without a usable token or user id lands here too.
            result.error = a.status == 0
                               ? a.error
                               : "the service refused the login (" + std::to_string(a.status) + ")";
            if (j.is_object() && j.contains("message") && j["message"].is_string())
                result.error += ": " + j["message"].get<std::string>();
            finish_login(result);
            return;
        }
        StoredToken t;
        t.access_token = j["access_token"].get<std::string>();
        t.user_id = j["user_id"].get<std::string>();
        // The lifetime becomes an end time: 3600 received at 1000 is kept as 4600. Without a whole
        // number expires_at keeps its default.
        if (j.contains("expires_in") && j["expires_in"].is_number_integer())
            t.expires_at = unix_now() + j["expires_in"].get<std::int64_t>();
        std::string error;
        if (!write_token(token_file_, t, error)) {
            // Logged in for this run; the next one asks again.
            log::warning("the login is not kept: " + error);
        }
        token_ = std::move(t);
        result.logged_in = true;
        result.user_id = token_.user_id;
        result.granted = permissions_;
        finish_login(result);
    }));
}

void AccountService::LogOut() {
    // A pending login goes first, or its exchange could bring in a new token after this one is
    // forgotten.
    cancel_login();
    if (IsLoggedIn()) {
        http::HttpRequest r = request(http::Method::Post, "/oauth/revoke", false);
        r.content_type = "application/x-www-form-urlencoded";
        // The token is copied into the body before forget_token clears it below. The log out does
        // not wait for the answer, whose handler touches no member and so needs no guard.
        r.body = http::form_encode({{"token", token_.access_token}});
        http_.send(std::move(r), [](const http::HttpResponse& a) {
            if (!a.ok()) log::warning("the service did not confirm the log out: " + a.error);
        });
    }
    forget_token();
}

void AccountService::forget_token() {
    token_ = {};
    erase_token(token_file_);
}

http::HttpRequest AccountService::request(http::Method method, std::string path,
                                          bool with_token) const {
    http::HttpRequest r;
    r.method = method;
    r.base = base_;
    r.target = with_slash(std::move(path));
    if (with_token) r.bearer = token_.access_token;
    return r;
}

std::function<void(const http::HttpResponse&)> AccountService::json_answer(
    std::function<void(const GraphResult&)> done, bool with_token) {
    return life_.guard([this, done = std::move(done), with_token](const http::HttpResponse& a) {
        GraphResult g;
        g.status = a.status;
        g.body = nlohmann::json::parse(a.body, nullptr, false);
        // Text that does not parse becomes JSON null, so `done` gets an ordinary value.
        if (g.body.is_discarded()) g.body = nlohmann::json();
        if (a.status == 0) {
            g.error = a.error;
        } else if (!a.ok()) {
            const auto text = [&](const char* k) {
                return g.body.is_object() && g.body.contains(k) && g.body[k].is_string()
                           ? g.body[k].get<std::string>()
                           : std::string();
            };
            // A 403 with error "denied" and message "no" gives "denied: no"; a 500 with an HTML
            // page gives "status 500".
            g.error = text("error").empty() ? "status " + std::to_string(a.status) : text("error");
            if (!text("message").empty()) g.error += ": " + text("message");
            // The token is dropped before `done` runs, so the callback already finds IsLoggedIn()
            // false.
            if (a.status == 401 && with_token) {
                log::warning("the account's login has ended; playing as a guest");
                forget_token();
            }
        } else if (!g.body.is_object()) {
            g.error = "the answer is not a JSON object";
        } else {
            g.ok = true;
        }
        if (done) done(g);
    });
}

void AccountService::API(std::string path, std::function<void(const GraphResult&)> done) {
    // `done` runs before this call returns, with status 0 and nothing sent.
    if (!IsLoggedIn()) {
        GraphResult g;
        g.error = "not logged in";
        if (done) done(g);
        return;
    }
    http_.send(request(http::Method::Get, std::move(path), true),
               json_answer(std::move(done), true));
}

void AccountService::post(std::string path, nlohmann::json body,
                          std::function<void(const GraphResult&)> done) {
    if (!IsLoggedIn()) {
        GraphResult g;
        g.error = "not logged in";
        if (done) done(g);
        return;
    }
    http::HttpRequest r = request(http::Method::Post, std::move(path), true);
    r.content_type = "application/json";
    r.body = body.dump();
    http_.send(std::move(r), json_answer(std::move(done), true));
}

void AccountService::get_public(std::string path, std::function<void(const GraphResult&)> done) {
    http::HttpRequest r = request(http::Method::Get, std::move(path), false);
    if (IsLoggedIn()) r.bearer = token_.access_token;  // records of the caller's own, if any
    // False even when a token went along: a 401 for a public record does not log the player out.
    http_.send(std::move(r), json_answer(std::move(done), false));
}

void AccountService::picture(std::string_view id, int size, std::function<void(Picture)> done) {
    const auto target = picture_target(id, size, size);
    if (!target) {
        log::warning("no picture for an account id that is not one");
        if (done) done(nullptr);
        return;
    }
    http_.send(request(http::Method::Get, *target, false),
               [done = std::move(done)](const http::HttpResponse& a) {
                   if (done) done(decoded(a));
               });
}

void AccountService::picture_at(const std::string& url, std::function<void(Picture)> done) {
    // Only pictures of the service itself: an address from an answer never sends the game
    // elsewhere.
    std::string why;
    const auto base = http::service_base(url, why);
    if (!base || *base != base_) {
        if (done) done(nullptr);
        return;
    }
    const auto scheme_end = url.find("://");
    // Searching from scheme_end + 3 skips the slashes of "://", so the next one starts the path.
    // Only that path is taken from `url`; the request itself goes to base_.
    const auto path_start = url.find('/', scheme_end + 3);
    http::HttpRequest r = request(
        http::Method::Get, path_start == std::string::npos ? "/" : url.substr(path_start), false);
    http_.send(std::move(r), [done = std::move(done)](const http::HttpResponse& a) {
        if (done) done(decoded(a));
    });
}

// Each source is tried only while the text is still empty, so an environment variable set to
// nothing counts as unset, and an empty game server host means this machine. The check comes last:
// a malformed preference gives nothing and does not fall through to the next source.
std::optional<std::string> accounts_base(const std::string& preference,
                                         const std::string& game_server_host, std::string& why) {
    std::string chosen = preference;
    if (chosen.empty()) {
        if (const char* env = std::getenv(AccountService::kUrlSetting)) chosen = env;
    }
    if (chosen.empty()) {
        const std::string host = game_server_host.empty() ? "127.0.0.1" : game_server_host;
        chosen = "http://" + host + ":" + std::to_string(AccountService::kDefaultPort);
    }
    return http::service_base(chosen, why);
}

}  // namespace manja::social
