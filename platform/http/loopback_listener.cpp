/*
 * Runs a small web server that waits for a login answer. open() binds the port, the constructor
 * registers the handler and starts the thread, and the handler stores the first valid visit for
 * take() to collect. received_ and used_ are shared between the server's threads and the caller,
 * under mutex_.
 */
#include "platform/http/loopback_listener.hpp"

#include <httplib.h>

#include <utility>

namespace manja::http {

namespace {

// Used for both binding and the redirect address, so the two agree.
constexpr const char* kLoopback = "127.0.0.1";

// Both texts go into the HTML as they are, so pass fixed wording and nothing taken from the
// request.
std::string page(const std::string& title, const std::string& line) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title><style>body{font-family:sans-serif;background:#10182b;color:#f4efe2;"
           "text-align:center;padding-top:15vh}</style></head><body><h1>" +
           title + "</h1><p>" + line + "</p></body></html>";
}

}  // namespace

std::unique_ptr<LoopbackListener> LoopbackListener::open(std::string& error) {
    auto server = std::make_unique<httplib::Server>();
    // One visit from the player's own browser: tiny bodies, two threads, short timeouts.
    server->new_task_queue = [] { return new httplib::ThreadPool(2); };
    server->set_payload_max_length(4096);
    server->set_read_timeout(5, 0);
    server->set_write_timeout(5, 0);
    const int port = server->bind_to_any_port(kLoopback);
    if (port <= 0) {
        error = "cannot open a loopback port for the login";
        return nullptr;
    }
    return std::unique_ptr<LoopbackListener>(
        new LoopbackListener(std::move(server), static_cast<std::uint16_t>(port)));
}

LoopbackListener::LoopbackListener(std::unique_ptr<httplib::Server> server, std::uint16_t port)
    : server_(std::move(server)), port_(port) {
    server_->Get("/callback", [this](const httplib::Request& req, httplib::Response& res) {
        LoginCallback cb;
        cb.code = req.get_param_value("code");
        cb.state = req.get_param_value("state");
        cb.error = req.get_param_value("error");
        // A visit with neither code nor error does not set used_, so the real answer can still
        // come afterwards.
        if (cb.code.empty() && cb.error.empty()) {
            res.status = 400;
            res.set_content(page("Manja", "This address only takes a login answer."),
                            "text/html; charset=utf-8");
            return;
        }
        {
            // Check and mark happen under one lock, because two pool threads could handle visits
            // at the same moment.
            std::lock_guard lock(mutex_);
            if (used_) {
                res.status = 410;
                res.set_content(page("Manja", "This login has already been answered."),
                                "text/html; charset=utf-8");
                return;
            }
            used_ = true;
            received_ = cb;
        }
        const bool ok = cb.error.empty();
        res.set_content(ok ? page("Logged in", "You can close this page and go back to Manja.")
                           : page("Not logged in", "You can close this page and go back to Manja."),
                        "text/html; charset=utf-8");
    });
    // Started last, once the route is registered.
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Also reached when listening fails at once; without it the destructor could wait forever
        // for a server that never runs.
        listened_.store(true);
    });
}

LoopbackListener::~LoopbackListener() {
    // A stop before the listening loop has begun would be lost, and the loop never end.
    while (!server_->is_running() && !listened_.load()) std::this_thread::yield();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackListener::redirect_uri() const {
    return std::string("http://") + kLoopback + ":" + std::to_string(port_) + "/callback";
}

std::optional<LoginCallback> LoopbackListener::take() {
    std::lock_guard lock(mutex_);
    // Empties the slot, so the answer is handed out once. used_ stays set, and later visits are
    // still turned away.
    return std::exchange(received_, std::nullopt);
}

}  // namespace manja::http
