#pragma once
// What a remote-call handler receives: the call's name, the sender's actor (as the client saw
// it, never taken from the payload) and the ordered typed parameters.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/net_value.hpp"

namespace manja::net {

// The parameter kinds a handler expects, in order.
using RpcSignature = std::vector<NetType>;

class RpcArgs {
  public:
    RpcArgs(std::string_view name, PlayerRef sender, int view_id, std::span<const NetValue> params)
        : name_(name), sender_(sender), view_id_(view_id), params_(params) {}

    std::string_view name() const { return name_; }
    PlayerRef sender() const { return sender_; }
    int view_id() const { return view_id_; }

    std::size_t size() const { return params_.size(); }
    std::span<const NetValue> values() const { return params_; }

    // Handlers only see calls that matched their signature, so these hold. A wrong index or
    // type is a bug in the handler: it is logged and the type's default returned.
    int get_int(std::size_t i) const;
    float get_float(std::size_t i) const;
    const std::string& get_string(std::size_t i) const;
    bool get_bool(std::size_t i) const;
    PlayerRef get_player(std::size_t i) const;

  private:
    template <class T>
    const T* get(std::size_t i, NetType wanted) const;

    std::string_view name_;
    PlayerRef sender_;
    int view_id_;
    std::span<const NetValue> params_;
};

bool matches(const RpcSignature& signature, std::span<const NetValue> params);
// "(int, float)", for log lines.
std::string describe(const RpcSignature& signature);
std::string describe_types(std::span<const NetValue> params);

}  // namespace manja::net
