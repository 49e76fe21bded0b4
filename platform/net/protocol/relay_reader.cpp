/*
 * Reads the two relayed client messages and writes the server events that carry them on. Both
 * readers start with read_head(), take the fields in wire order and end by checking that no bytes
 * are left over. What they hand back are views into the caller's bytes, which must stay alive and
 * unchanged until the encoder has copied them into the output.
 */
#include "platform/net/protocol/relay_reader.hpp"

#include <algorithm>

#include "platform/net/protocol/msgpack_reader.hpp"
#include "platform/net/protocol/msgpack_writer.hpp"
#include "platform/net/protocol/value_reader.hpp"

namespace manja::net::protocol {
namespace {

// Returns false so that a bool reader can give its reason and leave in one statement. Callers that
// return an optional ignore the result. A null `error` means the reason is not wanted.
bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// The message's array and kind; the reasons are decode_client()'s.
bool read_head(MsgpackReader& r, ClientKind want, std::uint32_t fields, std::string* error) {
    std::uint32_t count = 0;
    std::uint64_t kind = 0;
    if (!r.array_header(count) || count == 0) return fail(error, "not a message array");
    if (!r.unsigned_int(kind) || kind > 0xff) return fail(error, "no message kind");
    // The kind is compared before the field count, so a message of another kind is reported as
    // such even when its length differs too.
    if (kind != static_cast<std::uint8_t>(want)) return fail(error, "unknown message kind");
    // `fields` leaves out the kind itself: a remote call has 4 fields, so its array must hold
    // exactly 5 elements.
    if (count != 1 + fields) return fail(error, "malformed fields");
    return true;
}

bool read_target(MsgpackReader& r, RpcTarget& target) {
    int raw = 0;
    if (!read_int(r, raw)) return false;
    // Casting any int is well defined here, because a scoped enum's underlying type is int by
    // default. The comparison that follows refuses numbers that name no target.
    target = static_cast<RpcTarget>(raw);
    return target == RpcTarget::Others || target == RpcTarget::All ||
           target == RpcTarget::AllBuffered;
}

bool read_vector(MsgpackReader& r, std::size_t n, float* out) {
    std::uint32_t count = 0;
    if (!r.array_header(count) || count != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!read_float(r, out[i])) return false;
    }
    return true;
}

bool read_state(MsgpackReader& r, ObjectState& st) {
    std::uint32_t count = 0;
    float p[3];
    float q[4];
    // The || chain also fixes the reading order: view id, position, rotation. Each read moves the
    // reader on, so these operands cannot be reordered without changing the accepted layout.
    if (!r.array_header(count) || count != 3 || !read_int(r, st.view_id) || !read_vector(r, 3, p) ||
        !read_vector(r, 4, q)) {
        return false;
    }
    // The rotation comes as w, x, y, z. Setting the components by name keeps that order
    // independent of how the quaternion type stores them.
    st.position = Vec3(p[0], p[1], p[2]);
    st.rotation.w = q[0];
    st.rotation.x = q[1];
    st.rotation.y = q[2];
    st.rotation.z = q[3];
    return true;
}

}  // namespace

std::optional<ClientKind> client_kind(std::span<const std::uint8_t> bytes) {
    MsgpackReader r(bytes);
    std::uint32_t count = 0;
    std::uint64_t kind = 0;
    // The kind stays 64 bits wide and is never narrowed before the comparison, so 257 cannot pass
    // for kind 1.
    if (!r.array_header(count) || count == 0 || !r.unsigned_int(kind)) return std::nullopt;
#define MANJA_PROTOCOL_KNOWN(name, number) \
    if (kind == number) return ClientKind::name;
    // Expands to one `if` for each entry of the message list, so a kind added to the list is
    // recognised here without further change.
    MANJA_CLIENT_MESSAGES(MANJA_PROTOCOL_KNOWN)
#undef MANJA_PROTOCOL_KNOWN
    return std::nullopt;
}

std::optional<RpcView> read_rpc(std::span<const std::uint8_t> bytes, std::string* error) {
    MsgpackReader r(bytes);
    if (!read_head(r, ClientKind::Rpc, 4, error)) return std::nullopt;
    RpcView v;
    std::uint32_t count = 0;
    if (!read_int(r, v.view_id) || !r.text_view(v.name) || !read_target(r, v.target) ||
        !r.array_header(count)) {
        fail(error, "malformed fields");
        return std::nullopt;
    }
    // Taken after the parameter array's header: `params` then holds only the values, and
    // encode_rpc_event() writes a new header from `param_count`.
    const std::size_t start = r.position();
    for (std::uint32_t i = 0; i < count; ++i) {
        // Every value is walked even though only texts leave a trace, because the walk both
        // validates the parameters and finds where they end.
        const bool ok = read_net_value(r, [&](auto x) {
            if constexpr (std::is_same_v<decltype(x), std::string_view>) {
                v.longest_text = std::max(v.longest_text, x.size());
            }
        });
        if (!ok) {
            fail(error, "malformed fields");
            return std::nullopt;
        }
    }
    if (!r.at_end()) {
        fail(error, "trailing bytes");
        return std::nullopt;
    }
    v.param_count = count;
    v.params = bytes.subspan(start, r.position() - start);
    return v;
}

// `sender` is the caller's argument and not something read from the message. `call` must not view
// into `out`, which is cleared before anything is copied.
void encode_rpc_event(int sender, const RpcView& call, Bytes& out) {
    out.clear();
    MsgpackWriter w(out);
    // Kind, sender, view id, name and parameters make 5. The target is not passed on to the
    // receivers.
    w.pk.pack_array(5);
    w.pk.pack_uint8(static_cast<std::uint8_t>(ServerKind::Rpc));
    w.pk.pack_int32(sender);
    w.pk.pack_int32(call.view_id);
    w.pk.pack_str(static_cast<std::uint32_t>(call.name.size()));
    w.pk.pack_str_body(call.name.data(), static_cast<std::uint32_t>(call.name.size()));
    // pack_array() writes only the header, so `param_count` must match the number of values in
    // `params`. The raw copy can follow directly because the packer writes straight through to the
    // same vector.
    w.pk.pack_array(call.param_count);
    w.raw(call.params);
}

// Entries read before a refusal stay in `states`, so they count only when the result is true.
bool read_object_states(std::span<const std::uint8_t> bytes, std::vector<StateView>& states,
                        std::string* error) {
    states.clear();
    MsgpackReader r(bytes);
    if (!read_head(r, ClientKind::ObjectStates, 1, error)) return false;
    std::uint32_t count = 0;
    if (!r.array_header(count)) return fail(error, "malformed fields");
    for (std::uint32_t i = 0; i < count; ++i) {
        // Taken before the entry is read, so the kept bytes include the entry's own array header
        // and form one complete value that can be copied as it is.
        const std::size_t start = r.position();
        StateView v;
        if (!read_state(r, v.state)) return fail(error, "malformed fields");
        v.bytes = bytes.subspan(start, r.position() - start);
        states.push_back(v);
    }
    if (!r.at_end()) return fail(error, "trailing bytes");
    return true;
}

void encode_states_event(int sender, std::uint64_t server_time_us,
                         std::span<const StateView> states, Bytes& out) {
    out.clear();
    MsgpackWriter w(out);
    w.pk.pack_array(4);
    w.pk.pack_uint8(static_cast<std::uint8_t>(ServerKind::ObjectStates));
    w.pk.pack_int32(sender);
    w.pk.pack_uint64(server_time_us);
    w.pk.pack_array(static_cast<std::uint32_t>(states.size()));
    for (const StateView& s : states) w.raw(s.bytes);
}

}  // namespace manja::net::protocol
