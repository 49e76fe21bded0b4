/*
 * Wraps a hiredis context so that commands go out as one pipelined batch and come back as plain
 * values. connect() opens the context, sets its timeout and sends AUTH and SELECT through run(),
 * the same path later batches use. Any transport failure ends in drop(), after which connected()
 * is false and run() refuses work until connect() succeeds again.
 */
#include "server/cluster/redis_link.hpp"

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <cmath>

namespace manja::server::cluster {
namespace {

// Splits seconds into whole seconds and microseconds: 1.25 becomes 1 and 250000.
timeval timeval_of(double seconds) {
    const double whole = std::floor(seconds);
    return timeval{static_cast<time_t>(whole),
                   static_cast<suseconds_t>((seconds - whole) * 1'000'000)};
}

// Copies deeply, calling itself for array elements, so the hiredis reply can be freed straight
// after. A nil, or a type not handled here, stays Nil.
RedisReply copy(const redisReply& r) {
    RedisReply out;
    switch (r.type) {
        case REDIS_REPLY_STATUS:
            out.type = RedisReply::Type::Status;
            out.text.assign(r.str, r.len);
            break;
        case REDIS_REPLY_ERROR:
            out.type = RedisReply::Type::Error;
            out.text.assign(r.str, r.len);
            break;
        case REDIS_REPLY_INTEGER:
            out.type = RedisReply::Type::Integer;
            out.integer = r.integer;
            break;
        case REDIS_REPLY_STRING:
            out.type = RedisReply::Type::Text;
            out.text.assign(r.str, r.len);
            break;
        case REDIS_REPLY_ARRAY:
            out.type = RedisReply::Type::Array;
            out.elements.reserve(r.elements);
            for (std::size_t i = 0; i < r.elements; ++i)
                out.elements.push_back(copy(*r.element[i]));
            break;
        default:
            break;
    }
    return out;
}

std::string context_error(const redisContext* c, const char* fallback) {
    return c && c->errstr[0] != '\0' ? std::string(c->errstr) : std::string(fallback);
}

}  // namespace

void RedisLink::Free::operator()(redisContext* c) const {
    redisFree(c);
}

RedisLink::RedisLink() = default;
RedisLink::~RedisLink() = default;

void RedisLink::drop() {
    // Frees the context, so an error text must be copied out of it before this is called.
    owner_.reset();
    context_ = nullptr;
}

bool RedisLink::connect(const RedisUrl& url, double timeout_seconds, std::string& error) {
    drop();
    redisContext* c =
        redisConnectWithTimeout(url.host.c_str(), url.port, timeval_of(timeout_seconds));
    if (!c) {
        error = "out of memory";
        return false;
    }
    // Owned before `err` is looked at: hiredis returns a context even for a failed connect, and it
    // has to be freed.
    owner_.reset(c);
    if (c->err) {
        error = context_error(c, "cannot connect");
        drop();
        return false;
    }
    if (redisSetTimeout(c, timeval_of(timeout_seconds)) != REDIS_OK) {
        error = context_error(c, "cannot set the timeout");
        drop();
        return false;
    }
    // Set only now, because connected() reads it and run() below needs it.
    context_ = c;
    std::vector<RedisCommand> setup;
    if (!url.password.empty()) {
        // AUTH goes ahead of SELECT, as a server that wants a password refuses other commands
        // first.
        setup.push_back(url.user.empty() ? RedisCommand{"AUTH", url.password}
                                         : RedisCommand{"AUTH", url.user, url.password});
    }
    if (url.database != 0) setup.push_back({"SELECT", std::to_string(url.database)});
    if (setup.empty()) return true;
    std::vector<RedisReply> replies;
    if (!run(setup, replies, error)) return false;
    // run() returns true for error replies, so a wrong password or database shows only here.
    for (const RedisReply& r : replies) {
        if (r.type == RedisReply::Type::Error) {
            error = r.text;
            drop();
            return false;
        }
    }
    return true;
}

bool RedisLink::run(std::span<const RedisCommand> commands, std::vector<RedisReply>& replies,
                    std::string& error) {
    replies.clear();
    if (!context_) {
        error = "not connected";
        return false;
    }
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const RedisCommand& command : commands) {
        argv.clear();
        lengths.clear();
        for (const std::string& word : command) {
            // Words travel with their lengths, so room lists may hold zero bytes.
            argv.push_back(word.data());
            lengths.push_back(word.size());
        }
        // hiredis formats the command into its own output buffer here, so `argv` can be reused for
        // the next one; the first redisGetReply below sends the batch.
        if (redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(),
                                   lengths.data()) != REDIS_OK) {
            error = context_error(context_, "cannot send");
            drop();
            return false;
        }
    }
    replies.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        // After a failure part way, replies still due would be taken for answers to later
        // commands, so the link cannot be kept. `replies` then holds only those read so far.
        if (redisGetReply(context_, &raw) != REDIS_OK || !raw) {
            error = context_error(context_, "no answer");
            drop();
            return false;
        }
        auto* reply = static_cast<redisReply*>(raw);
        replies.push_back(copy(*reply));
        freeReplyObject(reply);
    }
    return true;
}

}  // namespace manja::server::cluster
