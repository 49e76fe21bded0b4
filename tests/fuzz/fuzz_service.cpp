// The rooms-and-relay service fed what up to four clients could send, interleaved: every
// request the decoder lets through reaches the handlers, with joins, leaves and reconnects
// between them. Once everyone has gone, the service must hold nothing: no room, no
// buffered call, no byte of room state still counted.
//
// Input: a run of commands. A byte `c` picks client c % 4 and, by (c / 4) % 4, what it does:
// 0 and 1 send a message of the next byte's length (16 adds 256, 32 sends on the state
// channel), 2 drops the connection and comes back, 3 ends a pass of the network: the
// service ticks, or (with 16) starts or stops shedding load.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "server/service.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using namespace manja;
using server::SessionId;

class NullTransport final : public server::Transport {
  public:
    void send(SessionId, std::uint8_t, std::span<const std::uint8_t> bytes) override {
        sent_ += bytes.size();
    }
    void send_many(std::span<const SessionId> to, std::uint8_t,
                   std::span<const std::uint8_t> bytes) override {
        sent_ += to.size() * bytes.size();
    }
    void close(SessionId session, net::protocol::DisconnectCode) override {
        closing.push_back(session);
    }
    std::size_t queued_bytes(SessionId) override { return 0; }
    std::size_t queued_total() const override { return 0; }

    std::vector<SessionId> closing;

  private:
    std::size_t sent_ = 0;
};

class Harness {
  public:
    Harness() : service_(config(), transport_, clock_) {
        for (std::size_t i = 0; i < ids_.size(); ++i) connect(i);
    }

    void run(std::span<const std::uint8_t> input) {
        std::size_t at = 0;
        while (at < input.size()) {
            const std::uint8_t command = input[at++];
            const std::size_t who = command % ids_.size();
            switch ((command / ids_.size()) % 4) {
                case 0:
                case 1: {
                    if (at >= input.size()) return;
                    const std::size_t length = input[at++] + (command & 16 ? 256 : 0);
                    const std::size_t n = std::min(length, input.size() - at);
                    const std::uint8_t channel = command & 32 ? net::protocol::kStateChannel
                                                              : net::protocol::kReliableChannel;
                    if (ids_[who] != 0)
                        service_.on_message(ids_[who], channel, input.subspan(at, n));
                    at += n;
                    break;
                }
                case 2:
                    drop(who);
                    connect(who);
                    break;
                case 3:
                    if (command & 16) {
                        shedding_ = !shedding_;
                        service_.set_overloaded(shedding_);
                    } else {
                        service_.tick();
                    }
                    service_.flush_held_states();
                    break;
            }
            close_what_was_closed();
        }
    }

    void everyone_leaves() {
        for (std::size_t i = 0; i < ids_.size(); ++i) drop(i);
        const server::ServiceStats s = service_.stats();
        if (s.sessions != 0) fuzz::fail("sessions remain after everyone left");
        if (s.rooms != 0) fuzz::fail("rooms remain after everyone left");
        if (s.buffered_bytes != 0) fuzz::fail("buffered calls are still counted");
        if (s.room_state_bytes != 0) fuzz::fail("room state is still counted");
    }

  private:
    static server::ServerConfig config() {
        server::ServerConfig c = server::loopback_config();
        c.limits.message_rate = 1e9;  // the fuzzer's inputs come faster than any client's
        c.limits.message_burst = 1e9;
        c.limits.max_malformed = 1'000'000;
        return c;
    }

    void connect(std::size_t who) {
        const SessionId id = next_id_++;
        ids_[who] = id;
        service_.on_connect(id, "127.0.0." + std::to_string(who + 1) + ":4000");
        const auto hello = net::protocol::encoded(net::protocol::request::Hello{
            net::protocol::kProtocolVersion, "manja", std::string(net::protocol::kGameVersion),
            "P" + std::to_string(who)});
        service_.on_message(id, net::protocol::kReliableChannel, hello);
    }

    void drop(std::size_t who) {
        if (ids_[who] == 0) return;
        service_.on_disconnect(ids_[who]);
        ids_[who] = 0;
    }

    // What the service closed is gone at once, as if every goodbye were acknowledged.
    void close_what_was_closed() {
        for (SessionId id : transport_.closing) {
            for (auto& held : ids_) {
                if (held == id) held = 0;
            }
            service_.on_disconnect(id);
        }
        transport_.closing.clear();
    }

    NullTransport transport_;
    server::ServerClock clock_;
    server::Service service_;
    std::array<SessionId, 4> ids_{};
    SessionId next_id_ = 1;
    bool shedding_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (log::silence(true), true);
    (void)quiet;
    Harness harness;
    harness.run({data, size});
    harness.everyone_leaves();
    return 0;
}
