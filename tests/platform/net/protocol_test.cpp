/*
 * Checks the codec that turns client and server messages into MessagePack bytes and back. Two
 * sample lists, with one message per variant alternative, feed most of the tests: they are
 * encoded, decoded, encoded again, compared with fixed bytes, and finally cut short or altered at
 * random. The sample lists and the byte tables are paired by position, so their order has to stay
 * in step. The remaining tests build their own messages or raw bytes to pin down value types, key
 * order and the reason given when input is refused.
 */
#include "platform/net/protocol/codec.hpp"

#include <gtest/gtest.h>

#include <msgpack.hpp>

#include <random>
#include <set>

namespace manja::net::protocol {
namespace {

// One filled-in example of every message of each side.
std::vector<ClientMessage> client_samples() {
    // The property keys and the lobby list name the same two entries on purpose in a plain order;
    // the list is a separate field, so both have to survive encoding on their own.
    RoomSettings settings{2,
                          false,
                          true,
                          true,
                          {{"currentRoomTime", 2}, {"MaxPingKey", 500}},
                          {"currentRoomTime", "MaxPingKey"}};
    // One entry per alternative of ClientMessage, at the position its bytes have in kClientBytes.
    // A new message needs an entry in both places, or the size checks in the tests fail. The
    // values include negative, empty and non-ASCII ones, so that more than the simplest encodings
    // are covered.
    return {
        // Version 1's Hello: a client of that version must still be understood.
        request::Hello{1, "manja", "0.1.0", "Asha"},
        request::Ping{123456789012345},
        request::SetNickName{"Ásha ☂"},
        request::JoinLobby{},
        request::LeaveLobby{},
        request::CreateRoom{"Room 4821", settings, {{"Avtar", 3}, {"fb_id", ""}}},
        request::JoinRoom{"4821", {{"Country", 2}}},
        request::JoinRandom{{{"IsPlayerReady", false}}},
        request::LeaveRoom{},
        request::SetPlayerProps{2, {{"score", -7}, {"Environ_id", 1}}},
        request::SetRoomProps{{{"RoomTime", 1234.5f}}},
        request::SetRoomFlags{0, -1},
        request::Rpc{1001,
                     "SendMyCurrentKite",
                     RpcTarget::AllBuffered,
                     {3, 1.5f, std::string("Dhil"), true, PlayerRef{2}}},
        request::Instantiate{
            "Player", Vec3(1, -2, 3.5f), Quat(0.5f, 0.5f, 0.5f, 0.5f), {1001, 1002}},
        request::Destroy{1001},
        request::DestroyAll{},
        request::LoadLevel{"PlayArea_IND_Online"},
        request::ObjectStates{{{1001, Vec3(0, 1, 2), Quat(1, 0, 0, 0)}}},
    };
}

std::vector<ServerMessage> server_samples() {
    RoomSnapshot snapshot{"4821",
                          {2, true, true, false, {{"a", 1}}, {"a"}},
                          1,
                          "PlayArea_IND_Online",
                          {{1, "Asha", {{"Avtar", 3}}}, {2, "Bilal", {}}}};
    return {
        event::Welcome{"0123456789abcdef0123456789abcdef", 100000000000, 16384, 16, 32},
        event::Refused{RefuseReason::AppVersion, "no"},
        event::Pong{1, 2},
        event::Error{ErrorCode::LimitExceeded, "too many"},
        event::LobbyJoined{},
        event::LobbyLeft{},
        event::RoomList{{{"4821", 1, 2, true, true, false, {{"b", 1}, {"a", 2.5f}}}}},
        event::RoomJoined{true, 1, snapshot},
        event::OpFailed{RoomOp::JoinRandom, ErrorCode::NoRoomAvailable, "none"},
        event::LeftRoom{},
        event::PlayerEntered{{2, "Bilal", {{"Country", 1}}}},
        event::PlayerLeft{2},
        event::MasterSwitched{2},
        event::PlayerPropsChanged{1, 2, {{"Environ_id", 2}}},
        event::RoomPropsChanged{1, {{"StartTime", 1.0f}}},
        event::RoomFlagsChanged{false, false},
        event::Rpc{2, 5, "PatchData", {1}},
        event::Instantiated{1, "Player", Vec3(1), Quat(1, 0, 0, 0), {1001}},
        event::Destroyed{1001},
        event::DestroyedAll{},
        event::LoadLevel{"Loading"},
        event::ObjectStates{1, 99, {{1001, Vec3(4), Quat(1, 0, 0, 0)}}},
        event::Redirect{RoomOp::Join, "4821", "10.0.0.2", 7351},
    };
}

// Encodes, decodes and encodes again, then compares the two byte strings. This needs no equality
// operator on the messages, and a value that came back with another type or order would give
// different bytes. Bytes of one side must also be refused by the other side's decoder.
TEST(ProtocolTest, EveryMessageSurvivesTheRoundTripExactly) {
    const auto clients = client_samples();
    // Fails as soon as the variant gains an alternative without a sample, so a new message cannot
    // slip past the tests that loop over the samples.
    ASSERT_EQ(clients.size(), std::variant_size_v<ClientMessage>);
    for (const ClientMessage& m : clients) {
        Bytes bytes;
        encode(m, bytes);
        std::string error;
        const auto back = decode_client(bytes, &error);
        ASSERT_TRUE(back) << "kind " << m.index() << ": " << error;
        EXPECT_EQ(back->index(), m.index());
        Bytes again;
        encode(*back, again);
        EXPECT_EQ(again, bytes) << "kind " << m.index();
        // The other side does not take it.
        EXPECT_FALSE(decode_server(bytes));
    }
    const auto servers = server_samples();
    ASSERT_EQ(servers.size(), std::variant_size_v<ServerMessage>);
    for (const ServerMessage& m : servers) {
        Bytes bytes;
        encode(m, bytes);
        std::string error;
        const auto back = decode_server(bytes, &error);
        ASSERT_TRUE(back) << "kind " << m.index() << ": " << error;
        Bytes again;
        encode(*back, again);
        EXPECT_EQ(again, bytes) << "kind " << m.index();
        EXPECT_FALSE(decode_client(bytes));
    }
}

// Gives two lowercase digits per byte, the high half first: 0x3f yields kDigits[3] and
// kDigits[15], which is "3f". Leading zeros are kept, so the text is exactly twice as long as the
// input.
std::string hex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// The bytes of every sample as the released protocol version writes them: a peer of the same
// version must read them, so a change here needs a new version number.
const char* const kClientBytes[] = {
    "950101a56d616e6a61a5302e312e30a441736861",
    "9202cf00007048860ddf79",
    "9203a9c38173686120e29882",
    "9104",
    "9105",
    "9406a9526f6f6d20343832319602c2c3c382aa4d617850696e674b6579cd01f4af63757272656e74526f6f6d54696d"
    "650292af63757272656e74526f6f6d54696d65aa4d617850696e674b657982a5417674617203a566625f6964a0",
    "9307a43438323181a7436f756e74727902",
    "920881ad4973506c617965725265616479c2",
    "9109",
    "930a0282aa456e7669726f6e5f696401a573636f7265f9",
    "920b81a8526f6f6d54696d65ca449a5000",
    "930c00ff",
    "950dcd03e9b153656e644d7943757272656e744b697465029503ca3fc00000a44468696cc3d60100000002",
    "950ea6506c6179657293ca3f800000cac0000000ca4060000094ca3f000000ca3f000000ca3f000000ca3f00000092"
    "cd03e9cd03ea",
    "920fcd03e9",
    "9110",
    "9211b3506c6179417265615f494e445f4f6e6c696e65",
    "92129193cd03e993ca00000000ca3f800000ca4000000094ca3f800000ca00000000ca00000000ca00000000",
};
// Entries follow the order of server_samples(). Neighbouring literals without a comma between them
// are joined into one string, which is how long messages span two lines; a comma missing after an
// entry would merge it with the next and fail the size check.
const char* const kServerBytes[] = {
    "9640d9203031323334353637383961626364656630313233343536373839616263646566cf000000174876e800cd40"
    "001020",
    "934103a26e6f",
    "93420102",
    "93430fa8746f6f206d616e79",
    "9144",
    "9145",
    "92469197a4343832310102c3c3c282a16201a161ca40200000",
    "9447c30195a4343832319602c3c3c281a1610191a16101b3506c6179417265615f494e445f4f6e6c696e65929301a4"
    "4173686181a54176746172039302a542696c616c80",
    "9448030ba46e6f6e65",
    "9149",
    "924a9302a542696c616c81a7436f756e74727901",
    "924b02",
    "924c02",
    "944d010281aa456e7669726f6e5f696402",
    "934e0181a9537461727454696d65ca3f800000",
    "934fc2c2",
    "95500205a95061746368446174619101",
    "965101a6506c6179657293ca3f800000ca3f800000ca3f80000094ca3f800000ca00000000ca00000000ca00000000"
    "91cd03e9",
    "9252cd03e9",
    "9153",
    "9254a74c6f6164696e67",
    "945501639193cd03e993ca40800000ca40800000ca4080000094ca3f800000ca00000000ca00000000ca00000000",
    // Version 2.
    "955602a434383231a831302e302e302e32cd1cb7",
};

// The round trip alone would still pass if encoder and decoder changed together. Comparing with
// fixed bytes catches that, and it ties the sample values to the tables: editing a sample changes
// its expected bytes.
TEST(ProtocolTest, EveryMessageKeepsItsBytesOnTheWire) {
    const auto clients = client_samples();
    ASSERT_EQ(clients.size(), std::size(kClientBytes));
    for (std::size_t i = 0; i < clients.size(); ++i) {
        EXPECT_EQ(hex(encoded(clients[i])), kClientBytes[i]) << "client kind " << i;
    }
    const auto servers = server_samples();
    ASSERT_EQ(servers.size(), std::size(kServerBytes));
    for (std::size_t i = 0; i < servers.size(); ++i) {
        EXPECT_EQ(hex(encoded(servers[i])), kServerBytes[i]) << "server kind " << i;
    }
}

TEST(ProtocolTest, EveryKindAndReasonHasItsNameAndTheDecoderKnowsExactlyTheListedOnes) {
    std::set<std::string_view> names;
    for (const ClientMessage& m : client_samples()) {
        // The visitor goes from the message's static type to its kind and then to the name. Names
        // are collected in a set, so two kinds sharing one would leave it smaller than the
        // variant.
        std::visit(
            [&](const auto& x) { names.insert(kind_name(kind_of<std::decay_t<decltype(x)>>)); }, m);
    }
    EXPECT_EQ(names.size(), std::variant_size_v<ClientMessage>);
    EXPECT_TRUE(names.contains("SetRoomFlags"));
    EXPECT_EQ(kind_name(ServerKind::ObjectStates), "ObjectStates");

    for (RefuseReason reason : kRefuseReasons) {
        EXPECT_NE(refuse_reason_name(reason), "?");
        const auto back = decode_server(encoded(event::Refused{reason, "x"}));
        ASSERT_TRUE(back) << refuse_reason_name(reason);
        EXPECT_EQ(std::get<event::Refused>(*back).reason, reason);
    }
    // One past the last reason and past the last room operation are unknown.
    const auto past = static_cast<RefuseReason>(static_cast<int>(kLastRefuseReason) + 1);
    std::string error;
    EXPECT_FALSE(decode_server(encoded(event::Refused{past, "x"}), &error));
    EXPECT_EQ(error, "malformed fields");
    EXPECT_FALSE(
        decode_server(encoded(event::OpFailed{static_cast<RoomOp>(4), ErrorCode::RoomFull, "x"})));
    EXPECT_TRUE(
        decode_server(encoded(event::OpFailed{RoomOp::JoinRandom, ErrorCode::RoomFull, "x"})));
}

// The parameters 1.0f, 1, "1" and true look alike but must stay four different types, since
// property reads do not convert between types.
TEST(ProtocolTest, ParametersKeepTheirTypesAndTheLobbyKeysTheirOrder) {
    const Bytes bytes = encoded(
        request::Rpc{5, "x", RpcTarget::Others, {1.0f, 1, std::string("1"), true, PlayerRef{1}}});
    const auto back = decode_client(bytes);
    ASSERT_TRUE(back);
    const auto& params = std::get<request::Rpc>(*back).params;
    ASSERT_EQ(params.size(), 5u);
    // A float with a whole value stays a float.
    EXPECT_EQ(type_of(params[0]), NetType::Float);
    EXPECT_EQ(type_of(params[1]), NetType::Int);
    EXPECT_EQ(type_of(params[2]), NetType::String);
    EXPECT_EQ(type_of(params[3]), NetType::Bool);
    EXPECT_EQ(params[4], NetValue(PlayerRef{1}));

    const auto list = decode_server(
        encoded(event::RoomList{{{"r", 1, 2, true, true, false, {{"z", 1}, {"a", 2}}}}}));
    ASSERT_TRUE(list);
    const auto& props = std::get<event::RoomList>(*list).rooms[0].properties;
    // Room list properties are a sequence of pairs, so z stays ahead of a as sent. Going through a
    // PropertySet would sort them and lose the order of the lobby keys.
    EXPECT_EQ(props[0].first, "z");
    EXPECT_EQ(props[1].first, "a");
}

TEST(ProtocolTest, TheBytesAreStandardMessagePack) {
    const Bytes bytes = encoded(request::Rpc{5, "PatchData", RpcTarget::AllBuffered, {1}});
    // Parses with the msgpack library directly, so the result does not depend on this codec's own
    // decoder. The handle owns the parsed data and has to outlive the reference taken from it.
    const msgpack::object_handle h =
        msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const msgpack::object& o = h.get();
    ASSERT_EQ(o.type, msgpack::type::ARRAY);
    // Five elements: the kind, then the view id, name, target and parameters. That puts the name
    // at index 2.
    ASSERT_EQ(o.via.array.size, 5u);
    EXPECT_EQ(o.via.array.ptr[0].as<int>(), static_cast<int>(ClientKind::Rpc));
    EXPECT_EQ(o.via.array.ptr[2].as<std::string>(), "PatchData");
}

// The reason is compared as well as the refusal, so a case cannot pass by being rejected for
// something else. The reasons separate a wrong outer shape, an unknown kind, bad fields and bytes
// left over after a complete message.
TEST(ProtocolTest, MalformedInputIsRefusedWithAReason) {
    // In MessagePack this byte opens an array of one element, so 64 of them nest. The outer array
    // looks like a message, but its first element is another array where the kind should be.
    Bytes nested(64, 0x91);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "not a message array"},
        {"not an array", {0x05}, "not a message array"},
        {"no kind", {0x90}, "not a message array"},
        {"unknown kind", {0x91, 0x7f}, "unknown message kind"},
        {"a server kind", {0x92, 0x52, 0x01}, "unknown message kind"},
        {"missing field", {0x91, 0x02}, "malformed fields"},
        {"extra field", {0x93, 0x02, 0x01, 0x01}, "malformed fields"},
        {"negative time", {0x92, 0x02, 0xff}, "malformed fields"},
        {"view id past 32 bits", {0x92, 0x0f, 0xcf, 0, 0, 0, 1, 0, 0, 0, 0}, "malformed fields"},
        {"huge claimed array", {0x92, 0x0f, 0xdd, 0xff, 0xff, 0xff, 0xff}, "malformed fields"},
        {"huge claimed text", {0x92, 0x03, 0xdb, 0x7f, 0xff, 0xff, 0xff, 0x41}, "malformed fields"},
        {"invalid UTF-8", {0x92, 0x03, 0xa2, 0xc3, 0x28}, "malformed fields"},
        {"overlong UTF-8", {0x92, 0x03, 0xa2, 0xc0, 0xaf}, "malformed fields"},
        {"unknown target", {0x95, 0x0d, 0x05, 0xa1, 0x78, 0x09, 0x90}, "malformed fields"},
        {"NaN position",
         {0x95, 0x0e, 0xa1, 0x78, 0x93, 0xca, 0x7f, 0xc0, 0,    0, 0xca, 0, 0,    0,
          0,    0xca, 0,    0,    0,    0,    0x94, 0xca, 0,    0, 0,    0, 0xca, 0,
          0,    0,    0,    0xca, 0,    0,    0,    0,    0xca, 0, 0,    0, 0,    0x90},
         "malformed fields"},
        {"a key twice", {0x92, 0x0b, 0x82, 0xa1, 0x61, 0x01, 0xa1, 0x61, 0x02}, "malformed fields"},
        {"deep nesting", nested, "no message kind"},
        {"trailing byte", {0x91, 0x04, 0x00}, "trailing bytes"},
    };
    for (const Case& k : cases) {
        std::string reason;
        EXPECT_FALSE(decode_client(k.bytes, &reason)) << k.what;
        EXPECT_EQ(reason, k.reason) << k.what;
    }
}

TEST(ProtocolTest, TruncatedAndMutatedMessagesNeverCrashTheDecoder) {
    // The fixed seed makes the random input the same on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    std::size_t decoded = 0;
    for (const ClientMessage& m : client_samples()) {
        const Bytes bytes = [&] {
            Bytes b;
            encode(m, b);
            return b;
        }();
        // Tries each proper prefix, from no bytes up to one short of the whole message. None may
        // decode, because a message cut off early must not pass for a shorter valid one.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            EXPECT_FALSE(decode_client({bytes.data(), n}));
        }
        for (int i = 0; i < 200; ++i) {
            Bytes b = bytes;
            const int flips = 1 + static_cast<int>(rng() % 3);
            // Replaces whole bytes, one to three times per copy, and the same position can be hit
            // twice. The modulo needs a non-empty message, which holds because an encoded message
            // has at least its array header and kind.
            for (int f = 0; f < flips; ++f) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
            if (decode_client(b)) ++decoded;  // some flips still spell a valid message
            if (decode_server(b)) ++decoded;
        }
    }
    // Pure noise of 0 to 63 bytes, including empty input. The results are ignored because some of
    // it may be valid; what counts is that both decoders return.
    for (int i = 0; i < 2000; ++i) {
        Bytes b(rng() % 64);
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        decode_client(b);
        decode_server(b);
    }
    // The count of valid mutations is information only, with no expected number to keep up to
    // date.
    SUCCEED() << decoded << " mutations were still valid";
}

}  // namespace
}  // namespace manja::net::protocol
