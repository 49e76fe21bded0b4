#pragma once
// The directory's traffic with Redis, on a thread of its own so the serving loop never waits
// for it. The loop hands it the local rooms (the newest replaces one not yet written) and
// asks for an early read; the worker beats every interval (writes this server's entry with
// an expiry, reads the others) and leaves what it learnt in a slot the loop takes from.
// Nothing queues up on either side: each slot holds the newest only.
//
// In Redis, under the namespace NS:
//   NS:servers        set of the server ids
//   NS:server:ID      hash: addr (HOST:PORT for clients), ver (of its rooms); expires
//   NS:rooms:ID       its rooms, a RoomList message as the protocol encodes it; expires
// A server whose entry expired (it stopped beating) is taken out of the set by the first
// reader that finds it gone; one that stops cleanly removes itself.
//
// Presence (who is online, private messages, challenges) is not shared yet: the accounts
// service keeps it in each server's memory. It belongs beside these keys (NS:presence:...),
// written and read by this worker the same way, with the accounts service told of other
// servers' players on the serving loop.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/protocol/codec.hpp"
#include "server/cluster/directory_view.hpp"
#include "server/cluster/redis_link.hpp"
#include "server/cluster/redis_url.hpp"

namespace manja::server::cluster {

struct WorkerSettings {
    RedisUrl redis;
    std::string key_prefix;  // NS above
    std::string server_id;   // unique to this run of this server
    std::string address;     // HOST:PORT clients are sent to
    double beat_interval = 1.0;
    double expiry = 5.0;      // seconds an entry outlives its last beat
    double io_timeout = 1.0;  // of one connect or batch of commands
};

// What the loop takes: the newest of each, since the last take.
struct WorkerReport {
    std::optional<bool> reachable;  // changed since the last take
    std::string problem;            // why it is not, in words for the log
    std::optional<DirectoryView> view;
    std::uint64_t served_ticket = 0;  // read requests answered by a read begun after them
};

class DirectoryWorker {
  public:
    explicit DirectoryWorker(WorkerSettings settings);
    // Removes this server from the directory (when Redis answers) and stops.
    ~DirectoryWorker();
    DirectoryWorker(const DirectoryWorker&) = delete;
    DirectoryWorker& operator=(const DirectoryWorker&) = delete;

    void publish(net::protocol::Bytes rooms);
    // Asks for a read of the others now; the report's served_ticket reaches `ticket` once a
    // read that began after this call is done.
    void request_read(std::uint64_t ticket);
    // False when nothing new arrived.
    bool take(WorkerReport& out);

  private:
    void run();
    bool beat(bool write_rooms, std::string& problem);
    bool read_others(std::string& problem);
    void report_reachable(bool reachable, std::string problem);
    std::string key(const char* kind, const std::string& id) const;

    WorkerSettings settings_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::optional<net::protocol::Bytes> pending_rooms_;
    std::uint64_t requested_ticket_ = 0;
    WorkerReport report_;
    bool report_new_ = false;

    // The worker thread's own.
    RedisLink link_;
    net::protocol::Bytes rooms_;  // as last handed over
    std::uint64_t version_ = 0;
    bool rooms_written_ = false;  // since the last (re)connect
    bool last_reachable_ = false;
    bool ever_reported_ = false;
    std::map<std::string, RemoteServer> known_;  // by id
    std::vector<RedisCommand> commands_;
    std::vector<RedisReply> replies_;
    std::thread thread_;
};

}  // namespace manja::server::cluster
