// manja-server: the multiplayer, accounts and tournament service of Manja. See --help for
// its settings.

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"
#include "server/accounts_startup.hpp"
#include "server/enet_server.hpp"
#include "server/server_config.hpp"

namespace {

// Null except while the server can be stopped, so a signal outside that span finds nothing to act
// on.
std::atomic<manja::server::EnetServer*> g_server{nullptr};

extern "C" void on_stop_signal(int) {
    if (auto* s = g_server.load()) s->stop();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace manja;
    std::vector<std::string> env_names;
    // Entries have the form NAME=value and just the name is kept; one without '=' is kept whole,
    // as find() then returns npos.
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        env_names.emplace_back(entry.substr(0, entry.find('=')));
    }
    // Checked before the arguments, so an unknown setting ends the start even with --help. Exit
    // code 2 means bad settings, 1 a failure to start.
    if (auto problem = server::unknown_env_setting(env_names)) {
        std::cerr << "manja-server: " << *problem << "\n";
        return 2;
    }
    std::string error;
    const auto parsed = server::parse_config(std::vector<std::string>(argv + 1, argv + argc),
                                             server::process_env, error);
    if (!parsed) {
        std::cerr << "manja-server: " << error << "\n(see manja-server --help)\n";
        return 2;
    }
    if (parsed->help) {
        std::cout << server::config_help();
        return 0;
    }
    const server::ServerConfig& config = parsed->config;
    if (config.quiet) log::silence(true);
    if (config.log_level) log::set_min_level(*config.log_level);

    auto srv = server::EnetServer::create(config, error);
    if (!srv) {
        log::error("manja-server: " + error);
        return 1;
    }
    // The port goes to standard output first, so a script that asked for port 0 learns it.
    std::cout << "listening " << srv->bind_address() << ":" << srv->port() << std::endl;
    auto accounts = server::start_accounts(config, *srv, error);
    // Null alone is not a failure: with an empty error the server runs on without accounts.
    if (!accounts && !error.empty()) {
        log::error("manja-server: " + error);
        return 1;
    }
    if (srv->stats_port() != 0) {
        const auto where = server::parse_host_port(config.stats_address, "127.0.0.1");
        std::cout << "stats http://" << where->host << ":" << srv->stats_port() << "/metrics"
                  << std::endl;
    }
    if (accounts) {
        std::cout << "accounts " << accounts->url() << " ("
                  << accounts->context().db.path().string() << ")" << std::endl;
    }

    // Stored before the handlers are installed, so the first signal they catch already finds the
    // server.
    g_server.store(srv.get());
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Writing to a connection the other side has closed then fails with an error instead of ending
    // the process.
    signal(SIGPIPE, SIG_IGN);

    srv->run();
    // Cleared before the server is destroyed, as the handlers stay installed and a late signal
    // would otherwise call stop() on a freed object.
    g_server.store(nullptr);
    // Locals are destroyed in reverse order of declaration, so without this reset the accounts
    // service would go before the server.
    srv.reset();  // its rooms' last results reach the accounts service before that stops
    return 0;
}
