/*
 * Checks that reading a client's packed call or object states in place, then writing them out as
 * server events, gives what the slower full route gives. Bytes packed by encoded() or by hand go
 * through read_rpc or read_object_states, and the resulting views feed encode_rpc_event or
 * encode_states_event. The strict decoder is the reference for calls and for refusals: relayed
 * calls must match its result, and refused messages must carry its exact error text. The bytes
 * stay alive and unchanged until the views read from them have been encoded.
 */
#include "platform/net/protocol/relay_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace manja::net::protocol {
namespace {

using Raw = std::vector<std::uint8_t>;

// What the strict decoder makes of a call, as the event a receiver would get from `sender`.
event::Rpc relayed_by_decoder(const Raw& bytes, int sender) {
    // The optional is dereferenced unchecked and std::get throws on another kind of message, so
    // callers first make sure that read_rpc accepted the bytes as a call.
    const auto m = decode_client(bytes);
    const auto& call = std::get<request::Rpc>(*m);
    return event::Rpc{sender, call.view_id, call.name, call.params};
}

Raw fixarray(std::initializer_list<Raw> parts) {
    // A MessagePack fixarray header keeps its element count in the low four bits, so at most 15
    // parts fit: five parts give 0x95. Parts are joined as they come, which lets a case slip in a
    // malformed one.
    Raw out{static_cast<std::uint8_t>(0x90 + parts.size())};
    for (const Raw& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(RelayReaderTest, ACallIsRelayedAsTheDecoderWouldRelayIt) {
    // The values need different packed widths: -40000 does not fit 16 bits, and 300 characters are
    // more than a one-byte length can hold. An empty parameter list and a name outside ASCII are
    // covered too.
    const std::vector<request::Rpc> calls = {
        {5, "SendKhech_Dhil_Data", RpcTarget::Others, {7, 12.5f, std::string("Dhil")}},
        {1001, "SendMyCurrentKite", RpcTarget::AllBuffered, {true, PlayerRef{2}, -40000}},
        {999, "getPlayer", RpcTarget::All, {}},
        {3, "Ásha ☂", RpcTarget::Others, {std::string(300, 'x'), std::string()}},
    };
    for (const request::Rpc& call : calls) {
        SCOPED_TRACE(call.name);
        const Raw bytes = encoded(call);
        const auto view = read_rpc(bytes, nullptr);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->view_id, call.view_id);
        EXPECT_EQ(view->name, call.name);
        EXPECT_EQ(view->target, call.target);
        Bytes out;
        encode_rpc_event(4, *view, out);
        // Byte for byte what encoding the decoded call gives.
        EXPECT_EQ(out, encoded(relayed_by_decoder(bytes, 4)));
    }
}

TEST(RelayReaderTest, ParametersInOtherValidFormsPassThroughAndDecodeTheSame) {
    // [13, 5, "f", 0, [int32 7, float64 0.5]]: wider forms than our encoder writes.
    const Raw bytes = fixarray({{13},
                                {5},
                                {0xa1, 'f'},
                                {0},
                                {0x92, 0xd2, 0, 0, 0, 7, 0xcb, 0x3f, 0xe0, 0, 0, 0, 0, 0, 0}});
    const auto view = read_rpc(bytes, nullptr);
    ASSERT_TRUE(view);
    Bytes out;
    encode_rpc_event(2, *view, out);
    // Compared after decoding rather than byte for byte: the int32 7 and the float64 0.5 pass
    // through in their wide forms, which a freshly encoded call would not have.
    const auto got = decode_server(out);
    ASSERT_TRUE(got);
    const auto& rpc = std::get<event::Rpc>(*got);
    const event::Rpc want = relayed_by_decoder(bytes, 2);
    EXPECT_EQ(rpc.sender, 2);
    EXPECT_EQ(rpc.params, want.params);
}

TEST(RelayReaderTest, RefusesWhatTheDecoderRefusesForTheSameReason) {
    const Raw good_params = {0x91, 0x01};
    // Each case breaks one thing in the valid call [13, 5, "f", 0, [1]], so its refusal has a
    // single cause. For instance 0xff cannot occur in UTF-8, 0xcf here carries 2^32, 0xc0 is nil,
    // 0x7fc00000 is a NaN, and 0x93 claims three parameters where one follows.
    const std::vector<std::pair<const char*, Raw>> cases = {
        {"unknown target", fixarray({{13}, {5}, {0xa1, 'f'}, {9}, good_params})},
        {"field missing", fixarray({{13}, {5}, {0xa1, 'f'}, {0}})},
        {"name not UTF-8", fixarray({{13}, {5}, {0xa1, 0xff}, {0}, good_params})},
        {"view id past 32 bits",
         fixarray({{13}, {0xcf, 0, 0, 0, 1, 0, 0, 0, 0}, {0xa1, 'f'}, {0}, good_params})},
        {"parameter of no kind", fixarray({{13}, {5}, {0xa1, 'f'}, {0}, {0x91, 0xc0}})},
        {"float not finite",
         fixarray({{13}, {5}, {0xa1, 'f'}, {0}, {0x91, 0xca, 0x7f, 0xc0, 0, 0}})},
        {"player reference of 3 bytes",
         fixarray({{13}, {5}, {0xa1, 'f'}, {0}, {0x91, 0xc7, 3, 1, 0, 0, 2}})},
        {"more parameters claimed than sent", fixarray({{13}, {5}, {0xa1, 'f'}, {0}, {0x93, 1}})},
        {"trailing bytes",
         [] {
             // The call is complete before the extra byte goes on, so the array header stays true
             // and only the end of the message is wrong.
             Raw b = fixarray({{13}, {5}, {0xa1, 'f'}, {0}, {0x91, 0x01}});
             b.push_back(0);
             return b;
         }()},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::string decoder_says;
        EXPECT_FALSE(decode_client(bytes, &decoder_says));
        std::string reader_says;
        EXPECT_FALSE(read_rpc(bytes, &reader_says));
        // Both could refuse for different reasons and still pass the checks above; equal text
        // rules that out.
        EXPECT_EQ(reader_says, decoder_says);
    }
}

TEST(RelayReaderTest, ObjectStatesAreReadInPlaceAndAChosenFewRelayed) {
    const request::ObjectStates m{{{1001, Vec3(1, 2, 3), Quat(1, 0, 0, 0)},
                                   {1002, Vec3(-4, 5.5f, 6), Quat(0.5f, 0.5f, 0.5f, 0.5f)},
                                   {2001, Vec3(0), Quat(0, 1, 0, 0)}}};
    const Raw bytes = encoded(m);
    std::vector<StateView> states;
    ASSERT_TRUE(read_object_states(bytes, states, nullptr));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[1].state.view_id, 1002);
    EXPECT_EQ(states[1].state.position, Vec3(-4, 5.5f, 6));
    EXPECT_EQ(states[1].state.rotation, Quat(0.5f, 0.5f, 0.5f, 0.5f));
    // The first and last only, as when the middle one is not the sender's.
    const std::vector<StateView> kept = {states[0], states[2]};
    Bytes out;
    encode_states_event(3, 123456789, kept, out);
    EXPECT_EQ(out, encoded(event::ObjectStates{3, 123456789, {m.states[0], m.states[2]}}));

    // A packed float32 is five bytes, one for the type and four for the value. Putting the
    // one-byte nil in its place leaves every array count true, so only the type of that value is
    // wrong.
    Raw bad = bytes;
    bad.resize(bad.size() - 5);  // the last rotation's last float becomes nil
    bad.push_back(0xc0);
    std::string decoder_says, reader_says;
    EXPECT_FALSE(decode_client(bad, &decoder_says));
    EXPECT_FALSE(read_object_states(bad, states, &reader_says));
    EXPECT_EQ(reader_says, decoder_says);
}

TEST(RelayReaderTest, TheKindIsReadFromTheFirstBytesOnly) {
    EXPECT_EQ(client_kind(encoded(request::Ping{5})), ClientKind::Ping);
    EXPECT_EQ(client_kind(Raw{0x92, 13, 0xc0}), ClientKind::Rpc);  // the rest is not looked at
    EXPECT_FALSE(client_kind(Raw{0x91, 80}));                      // an event's kind
    // An array header with no elements has no kind to read, and the empty input below has not even
    // a header. Both must give no kind instead of reading past the end.
    EXPECT_FALSE(client_kind(Raw{0x90}));
    EXPECT_FALSE(client_kind(Raw{}));
}

}  // namespace
}  // namespace manja::net::protocol
