/*
 * Turns protocol messages into MessagePack bytes and back. A message is one array: its kind
 * number, then its fields in the order its fields() function lists them, so that function defines
 * the wire layout for both directions. The put overloads write and the get overloads read, one
 * pair per type, and nested records and lists recurse through them. Decoding is strict: a wrong
 * element count, an unknown enum number, a repeated key or leftover bytes makes the whole message
 * fail. The encode and decode functions at the end join these pieces to the message variants.
 */
#include "platform/net/protocol/codec.hpp"

#include <msgpack.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstring>
#include <limits>
#include <string_view>
#include <tuple>

#include "platform/net/protocol/msgpack_reader.hpp"
#include "platform/net/protocol/msgpack_writer.hpp"
#include "platform/net/protocol/value_reader.hpp"

namespace manja::net::protocol {
namespace {

// Matches types with a static fields() function that lists their members, which is what lets one
// template write or read them.
template <class T>
concept Record = requires(T& t) {
    T::fields(t);
};

using Packer = MsgpackWriter;

// Writing ----------------------------------------------------------------------------------

void put(Packer& p, bool v) {
    v ? p.pk.pack_true() : p.pk.pack_false();
}
void put(Packer& p, int v) {
    // msgpack picks the shortest form that holds the number, so 5 takes one byte and 300 takes
    // three.
    p.pk.pack_int32(v);
}
void put(Packer& p, std::uint8_t v) {
    p.pk.pack_uint8(v);
}
void put(Packer& p, std::uint32_t v) {
    p.pk.pack_uint32(v);
}
void put(Packer& p, std::uint64_t v) {
    p.pk.pack_uint64(v);
}
void put(Packer& p, float v) {
    p.float32(v);
}
void put(Packer& p, const std::string& v) {
    // This writes just the header with the length in bytes; the text has to follow at once.
    p.pk.pack_str(static_cast<std::uint32_t>(v.size()));
    p.pk.pack_str_body(v.data(), static_cast<std::uint32_t>(v.size()));
}
void put(Packer& p, Vec3 v) {
    p.pk.pack_array(3);
    put(p, v.x);
    put(p, v.y);
    put(p, v.z);
}
void put(Packer& p, Quat q) {
    p.pk.pack_array(4);
    // w goes first; the reader below takes the four parts in the same order.
    put(p, q.w);
    put(p, q.x);
    put(p, q.y);
    put(p, q.z);
}
void put(Packer& p, PlayerRef v) {
    const auto a = static_cast<std::uint32_t>(v.actor_number);
    // Most significant byte first, whatever the machine's own order: actor 258 becomes 0, 0, 1, 2.
    // The extension type keeps a player distinct from a plain int on the wire.
    const char body[4] = {static_cast<char>(a >> 24), static_cast<char>(a >> 16),
                          static_cast<char>(a >> 8), static_cast<char>(a)};
    p.pk.pack_ext(sizeof body, kPlayerExt);
    p.pk.pack_ext_body(body, sizeof body);
}
void put(Packer& p, const NetValue& v) {
    // No kind tag is written; the MessagePack type of the value itself tells the reader which
    // alternative it was.
    std::visit([&](const auto& x) { put(p, x); }, v);
}
void put(Packer& p, const PropertySet& v) {
    p.pk.pack_map(static_cast<std::uint32_t>(v.size()));
    for (const auto& [key, value] : v) {
        put(p, key);
        put(p, value);
    }
}
void put(Packer& p, const OrderedProperties& v) {
    p.pk.pack_map(static_cast<std::uint32_t>(v.size()));
    for (const auto& [key, value] : v) {
        put(p, key);
        put(p, value);
    }
}
template <class E>
requires std::is_enum_v<E>
void put(Packer& p, E v) {
    p.pk.pack_int32(static_cast<int>(v));
}
// Declared ahead because records can hold vectors and vectors can hold records: the record
// overload below has to see this one to call it.
template <class T>
void put(Packer& p, const std::vector<T>& v);
template <Record T>
void put(Packer& p, const T& v) {
    // The count comes from the field list itself, so adding a field lengthens the array, and a
    // reader with the old list then refuses it.
    const auto f = T::fields(v);
    p.pk.pack_array(static_cast<std::uint32_t>(std::tuple_size_v<decltype(f)>));
    // The comma fold runs from left to right, which keeps the fields in their listed order.
    std::apply([&](const auto&... x) { (put(p, x), ...); }, f);
}
template <class T>
void put(Packer& p, const std::vector<T>& v) {
    p.pk.pack_array(static_cast<std::uint32_t>(v.size()));
    for (const T& x : v) put(p, x);
}

template <class Message>
void put_message(Packer& p, const Message& m) {
    const auto f = Message::fields(m);
    // One more than the fields, for the kind: a message with three fields is an array of four.
    p.pk.pack_array(static_cast<std::uint32_t>(1 + std::tuple_size_v<decltype(f)>));
    p.pk.pack_uint8(static_cast<std::uint8_t>(kind_of<Message>));
    std::apply([&](const auto&... x) { (put(p, x), ...); }, f);
}

// Reading ----------------------------------------------------------------------------------

bool known(RpcTarget v) {
    return v == RpcTarget::Others || v == RpcTarget::All || v == RpcTarget::AllBuffered;
}
bool known(RefuseReason v) {
    return std::find(std::begin(kRefuseReasons), std::end(kRefuseReasons), v) !=
           std::end(kRefuseReasons);
}
// The macro list expands to one case label per operation, and they all fall through to the shared
// return, so a new operation in the list is accepted here without an edit.
bool known(RoomOp v) {
    switch (v) {
#define MANJA_PROTOCOL_CASE(name, number) case RoomOp::name:
        MANJA_ROOM_OPS(MANJA_PROTOCOL_CASE)
#undef MANJA_PROTOCOL_CASE
        return true;
    }
    return false;
}
// Written out by hand: a new error code must be added here too, or messages that carry it fail to
// decode.
bool known(ErrorCode v) {
    switch (v) {
        case ErrorCode::None:
        case ErrorCode::NotConnected:
        case ErrorCode::InvalidRequest:
        case ErrorCode::RoomNotFound:
        case ErrorCode::NoRoomAvailable:
        case ErrorCode::RoomFull:
        case ErrorCode::RoomClosed:
        case ErrorCode::RoomNameTaken:
        case ErrorCode::LimitExceeded:
        case ErrorCode::NotAllowed:
        case ErrorCode::ServerError:
            return true;
    }
    return false;
}

bool get(MsgpackReader& r, bool& v) {
    return r.boolean(v);
}
bool get(MsgpackReader& r, int& v) {
    return read_int(r, v);
}
template <std::unsigned_integral U>
bool get(MsgpackReader& r, U& v) {
    std::uint64_t x = 0;
    // Read at full width and then checked, so a number too large is refused instead of wrapped:
    // for a uint8, 255 passes and 256 fails.
    if (!r.unsigned_int(x) || x > std::numeric_limits<U>::max()) return false;
    v = static_cast<U>(x);
    return true;
}
bool get(MsgpackReader& r, float& v) {
    return read_float(r, v);
}
bool get(MsgpackReader& r, std::string& v) {
    return r.text(v);
}
bool get(MsgpackReader& r, Vec3& v) {
    std::uint32_t n = 0;
    // The length is checked before the parts are read, and the chain stops at the first failure,
    // which may leave v partly filled.
    return r.array_header(n) && n == 3 && get(r, v.x) && get(r, v.y) && get(r, v.z);
}
bool get(MsgpackReader& r, Quat& q) {
    std::uint32_t n = 0;
    return r.array_header(n) && n == 4 && get(r, q.w) && get(r, q.x) && get(r, q.y) && get(r, q.z);
}
bool get(MsgpackReader& r, NetValue& v) {
    return read_net_value(r, [&](auto x) {
        // Text comes as a view, while NetValue holds an owned string, so it is copied.
        if constexpr (std::is_same_v<decltype(x), std::string_view>) {
            v = std::string(x);
        } else {
            v = x;
        }
    });
}
bool get(MsgpackReader& r, PropertySet& v) {
    std::uint32_t n = 0;
    if (!r.map_header(n)) return false;
    v.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        std::string key;
        NetValue value;
        // A repeated key fails the read, where set() would silently let the later value win.
        if (!get(r, key) || !get(r, value) || v.contains(key)) return false;
        v.set(std::move(key), std::move(value));
    }
    return true;
}
// Keeps the pairs in the order they arrived, so duplicates are looked for afterwards in a sorted
// copy of the keys: b, a, b sorts to a, b, b, and the equal neighbours make the read fail.
bool get(MsgpackReader& r, OrderedProperties& v) {
    std::uint32_t n = 0;
    if (!r.map_header(n)) return false;
    v.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        std::string key;
        NetValue value;
        if (!get(r, key) || !get(r, value)) return false;
        v.emplace_back(std::move(key), std::move(value));
    }
    // Views into the strings held by v, which must not change until the check is done.
    std::vector<std::string_view> keys;
    keys.reserve(v.size());
    for (const auto& [key, value] : v) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}
template <class E>
requires std::is_enum_v<E>
bool get(MsgpackReader& r, E& v) {
    int raw = 0;
    if (!get(r, raw)) return false;
    v = static_cast<E>(raw);
    // The value is stored before it is checked, so v must not be used after a false. An enum used
    // in a decoded message needs its own known overload, or this does not compile.
    return known(v);
}
template <class T>
bool get(MsgpackReader& r, std::vector<T>& v);
template <Record T>
bool get(MsgpackReader& r, T& v) {
    std::uint32_t n = 0;
    // The list refers to the members of v, so reading into its elements fills the record in place.
    auto f = T::fields(v);
    if (!r.array_header(n) || n != std::tuple_size_v<decltype(f)>) return false;
    return std::apply([&](auto&... x) { return (get(r, x) && ...); }, f);
}
template <class T>
bool get(MsgpackReader& r, std::vector<T>& v) {
    std::uint32_t n = 0;
    if (!r.array_header(n)) return false;
    v.clear();
    // n is just what the header claims, so nothing is reserved for it; the list grows with the
    // items actually read.
    for (std::uint32_t i = 0; i < n; ++i) {
        T item{};
        if (!get(r, item)) return false;
        v.push_back(std::move(item));
    }
    return true;
}

// Turns the kind number, known only at run time, into a message type by trying the variant's
// alternatives in turn. known_kind is set on a match even if the fields then fail, which lets the
// caller tell an unknown kind from a malformed message. out is filled only on success.
template <class Variant, std::size_t... I>
bool decode_body(std::uint8_t kind, std::uint32_t count, MsgpackReader& r,
                 std::optional<Variant>& out, bool& known_kind, std::index_sequence<I...>) {
    bool ok = false;
    auto try_one = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
        using M = std::variant_alternative_t<K, Variant>;
        if (known_kind || static_cast<std::uint8_t>(kind_of<M>) != kind) return;
        known_kind = true;
        M m{};
        auto f = M::fields(m);
        // count includes the kind, so a message with three fields needs 4 here.
        if (count != 1 + std::tuple_size_v<decltype(f)>) return;
        if (!std::apply([&](auto&... x) { return (get(r, x) && ...); }, f)) return;
        out.emplace(std::in_place_index<K>, std::move(m));
        ok = true;
    };
    (try_one(std::integral_constant<std::size_t, I>{}), ...);
    return ok;
}

template <class Variant>
std::optional<Variant> decode_any(std::span<const std::uint8_t> bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Variant> {
        if (error) *error = why;
        return std::nullopt;
    };
    MsgpackReader r(bytes);
    std::uint32_t count = 0;
    std::uint8_t kind = 0;
    if (!r.array_header(count) || count == 0) return fail("not a message array");
    if (!get(r, kind)) return fail("no message kind");
    std::optional<Variant> out;
    bool known_kind = false;
    const bool ok = decode_body(kind, count, r, out, known_kind,
                                std::make_index_sequence<std::variant_size_v<Variant>>{});
    // Tested before ok, because ok is false for an unknown kind as well and the less exact reason
    // would be reported.
    if (!known_kind) return fail("unknown message kind");
    if (!ok) return fail("malformed fields");
    // The bytes must hold exactly one message; anything after the array fails the decode.
    if (!r.at_end()) return fail("trailing bytes");
    return out;
}

}  // namespace

template <class Message>
void encode(const Message& message, Bytes& out) {
    // The buffer is replaced, not appended to, so a caller can reuse one buffer but must send it
    // before encoding the next message.
    out.clear();
    Packer p(out);
    put_message(p, message);
}

void encode(const ClientMessage& message, Bytes& out) {
    // The concrete message matches the template above exactly, while the variant overloads would
    // need a conversion, so this does not call itself.
    std::visit([&](const auto& m) { encode(m, out); }, message);
}

void encode(const ServerMessage& message, Bytes& out) {
    std::visit([&](const auto& m) { encode(m, out); }, message);
}

std::optional<ClientMessage> decode_client(std::span<const std::uint8_t> bytes,
                                           std::string* error) {
    return decode_any<ClientMessage>(bytes, error);
}

std::optional<ServerMessage> decode_server(std::span<const std::uint8_t> bytes,
                                           std::string* error) {
    return decode_any<ServerMessage>(bytes, error);
}

// #name turns the enumerator into its own text, so the names follow the message lists. A number
// outside the list leaves the switch and gives "?".
#define MANJA_PROTOCOL_NAME_CASE(Enum, name) \
    case Enum::name:                         \
        return #name;
#define MANJA_PROTOCOL_CLIENT_NAME(name, number) MANJA_PROTOCOL_NAME_CASE(ClientKind, name)
#define MANJA_PROTOCOL_SERVER_NAME(name, number) MANJA_PROTOCOL_NAME_CASE(ServerKind, name)
#define MANJA_PROTOCOL_REASON_NAME(name, number) MANJA_PROTOCOL_NAME_CASE(RefuseReason, name)

std::string_view kind_name(ClientKind kind) {
    switch (kind) { MANJA_CLIENT_MESSAGES(MANJA_PROTOCOL_CLIENT_NAME) }
    return "?";
}

std::string_view kind_name(ServerKind kind) {
    switch (kind) { MANJA_SERVER_MESSAGES(MANJA_PROTOCOL_SERVER_NAME) }
    return "?";
}

std::string_view refuse_reason_name(RefuseReason reason) {
    switch (reason) { MANJA_REFUSE_REASONS(MANJA_PROTOCOL_REASON_NAME) }
    return "?";
}

#undef MANJA_PROTOCOL_NAME_CASE
#undef MANJA_PROTOCOL_CLIENT_NAME
#undef MANJA_PROTOCOL_SERVER_NAME
#undef MANJA_PROTOCOL_REASON_NAME

// Every message type's encoder, for callers that hold one message and not the variant.
template <class Variant>
struct EncodeEach;
template <class... M>
struct EncodeEach<std::variant<M...>> {
    // Taking the address of encode<M> makes the compiler generate it. The template is defined in
    // this source file, so other source files can link to an encoder only if it is generated here.
    static constexpr std::tuple<void (*)(const M&, Bytes&)...> table{&encode<M>...};
};
// These two instantiate the tables, and with them the encoders; a message type added to either
// variant gets its own without another line.
template struct EncodeEach<ClientMessage>;
template struct EncodeEach<ServerMessage>;

}  // namespace manja::net::protocol
