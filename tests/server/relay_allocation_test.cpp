// The relay's steady state allocates nothing: a remote call or a batch of object states
// between the players of a room, once the service's buffers have grown, costs no heap
// allocation of the service's (the network's own packets are ENet's, and not counted here).

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "server/service.hpp"
#include "tests/support/count_allocations.hpp"

namespace manja::server {
namespace {

namespace rq = net::protocol::request;

// Counts what it is handed and keeps nothing, as a network that copies the bytes would.
class Counter final : public Transport {
  public:
    void send(SessionId to, std::uint8_t channel, std::span<const std::uint8_t> bytes) override {
        send_many({&to, 1}, channel, bytes);
    }
    void send_many(std::span<const SessionId> to, std::uint8_t channel,
                   std::span<const std::uint8_t> bytes) override {
        sent[channel] += to.size();
        last_size = bytes.size();
    }
    void close(SessionId, net::protocol::DisconnectCode) override {}
    std::size_t queued_bytes(SessionId) override { return 0; }
    std::size_t queued_total() const override { return 0; }

    std::size_t sent[2] = {};
    std::size_t last_size = 0;
};

TEST(RelayAllocationTest, CallsAndObjectStatesAreRelayedWithoutAllocating) {
    log::set_min_level(log::Level::Error);
    Counter network;
    ServerClock clock;
    ServerConfig config = loopback_config();
    config.limits.message_rate = 1e9;
    config.limits.message_burst = 1e9;
    Service service(config, network, clock);
    for (SessionId id : {1u, 2u}) {
        service.on_connect(id, "127.0.0.1:" + std::to_string(4000 + id));
        service.on_message(
            id, 0,
            net::protocol::encoded(rq::Hello{net::protocol::kProtocolVersion, "manja",
                                             std::string(net::protocol::kGameVersion),
                                             "P" + std::to_string(id)}));
    }
    net::protocol::RoomSettings two;
    two.max_players = 2;
    service.on_message(1, 0, net::protocol::encoded(rq::CreateRoom{"4821", two, {}}));
    service.on_message(2, 0, net::protocol::encoded(rq::JoinRoom{"4821", {}}));
    service.on_message(
        1, 0,
        net::protocol::encoded(rq::Instantiate{"Player", Vec3(0), Quat(1, 0, 0, 0), {1001, 1002}}));

    const auto call = net::protocol::encoded(rq::Rpc{
        1001, "SendKhech_Dhil_Data", net::RpcTarget::Others, {7, 12.5f, std::string("Dhil")}});
    // The second entry names an object that is not the sender's: dropped on the way.
    const auto states = net::protocol::encoded(rq::ObjectStates{
        {{1001, Vec3(1, 2, 3), Quat(1, 0, 0, 0)}, {2001, Vec3(0), Quat(1, 0, 0, 0)}}});
    for (int i = 0; i < 8; ++i) {  // the buffers grow to their size
        service.on_message(1, 0, call);
        service.on_message(1, 1, states);
    }
    network.sent[0] = network.sent[1] = 0;

    const heap::AllocationCount count;
    for (int i = 0; i < 1000; ++i) {
        service.on_message(1, 0, call);
        service.on_message(1, 1, states);
    }
    EXPECT_EQ(count.count(), 0u);
    EXPECT_EQ(network.sent[0], 1000u);
    EXPECT_EQ(network.sent[1], 1000u);
}

}  // namespace
}  // namespace manja::server
