#pragma once
// Where the cluster's Redis is: redis://[[USER]:PASSWORD@]HOST[:PORT][/DB]. The password is
// a secret: log lines name the server by safe_text(), which leaves it out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace manja::server::cluster {

struct RedisUrl {
    std::string host;
    std::uint16_t port = 6379;
    std::string user;  // empty: the default user
    std::string password;
    int database = 0;

    // "HOST:PORT" (and "/DB" when not 0), never the credentials.
    std::string safe_text() const;
};

// Nullopt with `error` saying what is wrong.
std::optional<RedisUrl> parse_redis_url(std::string_view text, std::string& error);

}  // namespace manja::server::cluster
