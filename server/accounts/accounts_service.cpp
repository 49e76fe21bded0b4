/*
 * Runs the HTTP service with a listener thread, a maintenance thread and a pool of workers.
 * start() builds the context, sets up the server, adds the routes and binds the port, and only
 * then creates the object, whose constructor starts the two threads. Match results enter through
 * record_match(), wait in pending_ under mutex_ and are written to the database by maintain(), so
 * the reporting thread does not wait for it. The destructor ends maintenance first, then presence,
 * then the server.
 */
#include "server/accounts/accounts_service.hpp"

#include <httplib.h>

#include "platform/core/log.hpp"
#include "server/accounts/bounded_pool.hpp"
#include "server/accounts/http_helpers.hpp"
#include "server/accounts/pictures.hpp"
#include "server/accounts/routes.hpp"
#include "server/server_config.hpp"

namespace manja::server::accounts {
namespace {

// Each waiting long poll holds a worker: the presence hub lets only so many wait, so the other
// workers always answer everything else.
constexpr std::size_t kThreads = 256;
// Keeps at least 32 workers free of long polls: with 256 threads, max_waiting may be 224 at most.
static_assert(PresenceLimits{}.max_waiting + 32 <= kThreads);
constexpr std::size_t kQueuedConnections = 256;
constexpr std::size_t kMaxPendingResults = 4096;
constexpr int kMaxOnlineScore = 200;  // kites one player can cut in one match, generously
constexpr std::int64_t kTokenSweepMs = 10 * 60 * 1000;

}  // namespace

std::unique_ptr<AccountsService> AccountsService::start(const AccountsConfig& config,
                                                        std::string& error, Clock clock) {
    const auto where = parse_host_port(config.http, "127.0.0.1");
    if (!where) {
        error = "--http " + config.http + " is not HOST:PORT";
        return nullptr;
    }
    std::unique_ptr<AccountsContext> ctx;
    try {
        ctx = std::make_unique<AccountsContext>(config, std::move(clock));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    auto http = std::make_unique<httplib::Server>();
    // The server takes ownership of the raw pointer and deletes the pool when its listening loop
    // ends.
    http->new_task_queue = [] { return new BoundedPool(kThreads, kQueuedConnections); };
    // An upload of 1 MiB with its multipart framing; everything else is far smaller.
    http->set_payload_max_length(kMaxUploadBytes + 64 * 1024);
    http->set_read_timeout(10, 0);
    http->set_write_timeout(10, 0);
    http->set_keep_alive_timeout(30);
    http->set_keep_alive_max_count(1000);
    // The exception's text goes to the log only, and the client gets a general 500 answer.
    // Anything thrown that is not a std::exception is logged as "unknown".
    http->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string why = "unknown";
            try {
                if (ep) std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                why = e.what();
            } catch (...) {
            }
            log::error("accounts: " + req.method + " " + req.path + " failed: " + why);
            refuse(res, 500, "server_error", "the server could not answer; try again later");
        });
    // Fills in empty bodies only, so a refusal a route has already written keeps its own code and
    // text.
    http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status == 404 && res.body.empty()) {
            refuse(res, 404, "not_found", "no such page or call");
        } else if (res.status == 413 && res.body.empty()) {
            refuse(res, 413, "too_large", "the request is too large");
        }
    });
    add_oauth_routes(*http, *ctx);
    add_account_pages(*http, *ctx);
    add_graph_routes(*http, *ctx);
    add_chat_routes(*http, *ctx);
    add_tournament_routes(*http, *ctx);

    int bound = where->port;
    if (where->port == 0) {
        bound = http->bind_to_any_port(where->host);
    } else if (!http->bind_to_port(where->host, where->port)) {
        bound = -1;
    }
    // bind_to_any_port() gives -1 on failure, the value also set above for a failed
    // bind_to_port(), so one test covers both. Neither service thread has started yet, so
    // returning just releases the server and the context.
    if (bound <= 0) {
        error = "cannot serve accounts on " + config.http +
                " (not an address of this machine, or the port is in use)";
        return nullptr;
    }
    return std::unique_ptr<AccountsService>(new AccountsService(
        std::move(ctx), std::move(http), where->host, static_cast<std::uint16_t>(bound)));
}

// Both threads use this object, so they start in the body, once every member has been built.
AccountsService::AccountsService(std::unique_ptr<AccountsContext> ctx,
                                 std::unique_ptr<httplib::Server> http, std::string host,
                                 std::uint16_t port)
    : ctx_(std::move(ctx)), http_(std::move(http)), host_(std::move(host)), port_(port) {
    listener_ = std::thread([this] {
        http_->listen_after_bind();
        // Set even when the loop returns at once with an error; without it the destructor could
        // wait forever for is_running().
        listened_.store(true);
    });
    maintenance_ = std::thread([this] { maintain(); });
}

AccountsService::~AccountsService() {
    {
        std::lock_guard held(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (maintenance_.joinable()) maintenance_.join();
    // Comes before http_->stop() because the listening loop joins its workers before it returns,
    // and a worker still held in a long poll could delay that by up to 25 seconds.
    ctx_->presence.shutdown();
    // A stop before the listening loop has begun would be lost, and the loop never end.
    while (!http_->is_running() && !listened_.load()) std::this_thread::yield();
    http_->stop();
    if (listener_.joinable()) listener_.join();
}

std::string AccountsService::url() const {
    const bool v6 = host_.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

void AccountsService::record_match(std::vector<MatchResult> results) {
    {
        std::lock_guard held(mutex_);
        // A batch is queued whole or dropped whole: with 4090 waiting, a batch of 6 still fits and
        // one of 7 is dropped.
        if (pending_.size() + results.size() > kMaxPendingResults) {
            log::warning("accounts: " + std::to_string(results.size()) +
                         " match results dropped, the database is behind");
            return;
        }
        for (auto& r : results) pending_.push_back(std::move(r));
    }
    wake_.notify_all();
}

void AccountsService::record_pending(std::vector<MatchResult> results) {
    for (const MatchResult& r : results) {
        const auto id = parse_id(r.fb_id);
        if (!id || r.score <= 0) continue;
        // "fb_id" is the player's own claim: only a player logged in here, from the address it
        // played from, gets the result.
        if (!ctx_->presence.online_from(*id, r.ip)) {
            log::info("accounts: a match result for account " + r.fb_id +
                      " not recorded: it is not logged in from " + r.ip);
            continue;
        }
        // The score is capped, not refused: 350 is recorded as 200.
        ctx_->results.record(*id, std::min(r.score, kMaxOnlineScore), ResultSource::Online,
                             ctx_->now_ms());
    }
}

// Holds mutex_ except while it works on the database, so record_match() can queue more results in
// the meantime. The wait ends at once for new results or a stop, and otherwise after a second, so
// that presence is swept even when no match ends.
void AccountsService::maintain() {
    std::int64_t last_token_sweep = 0;
    std::unique_lock held(mutex_);
    while (!stopping_) {
        wake_.wait_for(held, std::chrono::seconds(1),
                       [&] { return stopping_ || !pending_.empty(); });
        std::vector<MatchResult> taken;
        // Leaves pending_ empty, so this batch no longer counts towards the limit in
        // record_match().
        taken.swap(pending_);
        held.unlock();
        try {
            record_pending(std::move(taken));
            ctx_->presence.sweep();
            const std::int64_t now = ctx_->now_ms();
            // Starting from 0, the first pass sweeps the tokens at once; later sweeps are more
            // than ten minutes apart. The token store is given seconds, hence the division.
            if (now - last_token_sweep > kTokenSweepMs) {
                ctx_->tokens.sweep(now / 1000);
                last_token_sweep = now;
            }
        } catch (const std::exception& e) {
            // An exception leaving the thread would end the process, so a failed pass is logged
            // and the loop goes on.
            log::error(std::string("accounts: upkeep failed: ") + e.what());
        }
        held.lock();
    }
}

}  // namespace manja::server::accounts
