#pragma once
// One connection to Redis for the directory's worker thread: connect (with AUTH and SELECT
// as the URL says), then batches of commands sent in one round trip. Every wait is bounded
// by the timeout, so the thread that owns it can always stop.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "server/cluster/redis_url.hpp"

struct redisContext;

namespace manja::server::cluster {

struct RedisReply {
    enum class Type { Nil, Status, Error, Integer, Text, Array };
    Type type = Type::Nil;
    long long integer = 0;
    std::string text;  // a status, an error's words or a bulk string (binary-safe)
    std::vector<RedisReply> elements;
};

using RedisCommand = std::vector<std::string>;

class RedisLink {
  public:
    RedisLink();
    ~RedisLink();
    RedisLink(const RedisLink&) = delete;
    RedisLink& operator=(const RedisLink&) = delete;

    bool connect(const RedisUrl& url, double timeout_seconds, std::string& error);
    bool connected() const { return context_ != nullptr; }
    void drop();
    // Sends every command, then reads their replies in order. On a broken connection (or a
    // timeout) the link is dropped and false returned with `error` set; an error reply to one
    // command is a reply like any other.
    bool run(std::span<const RedisCommand> commands, std::vector<RedisReply>& replies,
             std::string& error);

  private:
    struct Free {
        void operator()(redisContext* c) const;
    };
    std::unique_ptr<redisContext, Free> owner_;
    redisContext* context_ = nullptr;
};

}  // namespace manja::server::cluster
