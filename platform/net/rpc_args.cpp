/*
 * Gives handlers typed access to a call's parameters, and compares or prints parameter types
 * against a signature. The typed getters all go through get(), which logs a mismatch and yields
 * null, and each getter turns that null into its default.
 */
#include "platform/net/rpc_args.hpp"

#include "platform/core/log.hpp"

namespace manja::net {

template <class T>
const T* RpcArgs::get(std::size_t i, NetType wanted) const {
    // The index is tested first because indexing a span out of range is undefined. get_if converts
    // nothing: asking for a float where an int is held gives null.
    const T* v = i < params_.size() ? std::get_if<T>(&params_[i]) : nullptr;
    if (!v) {
        log::error("rpc " + std::string(name_) + ": parameter " + std::to_string(i) + " is not a " +
                   std::string(type_name(wanted)));
    }
    return v;
}

int RpcArgs::get_int(std::size_t i) const {
    const int* v = get<int>(i, NetType::Int);
    return v ? *v : 0;
}

float RpcArgs::get_float(std::size_t i) const {
    const float* v = get<float>(i, NetType::Float);
    return v ? *v : 0.0f;
}

const std::string& RpcArgs::get_string(std::size_t i) const {
    // Static because the function returns a reference, which must outlive the call when the
    // parameter is missing.
    static const std::string empty;
    const std::string* v = get<std::string>(i, NetType::String);
    return v ? *v : empty;
}

bool RpcArgs::get_bool(std::size_t i) const {
    const bool* v = get<bool>(i, NetType::Bool);
    return v ? *v : false;
}

PlayerRef RpcArgs::get_player(std::size_t i) const {
    const PlayerRef* v = get<PlayerRef>(i, NetType::Player);
    return v ? *v : PlayerRef{};
}

bool matches(const RpcSignature& signature, std::span<const NetValue> params) {
    // Equal sizes are what make indexing `signature` with the same i valid below.
    if (signature.size() != params.size()) return false;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (type_of(params[i]) != signature[i]) return false;
    }
    return true;
}

std::string describe(const RpcSignature& signature) {
    std::string out = "(";
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if (i) out += ", ";
        out += type_name(signature[i]);
    }
    out += ')';
    return out;
}

std::string describe_types(std::span<const NetValue> params) {
    // Builds a signature from the actual values so that expected and received types print in the
    // same form; no parameters give "()".
    RpcSignature types;
    types.reserve(params.size());
    for (const NetValue& v : params) types.push_back(type_of(v));
    return describe(types);
}

}  // namespace manja::net
