#pragma once
// Who receives a remote call.

#include <string_view>

namespace manja::net {

enum class RpcTarget {
    Others,       // everyone in the room but the sender
    All,          // everyone; the sender runs it at once, before the call returns
    AllBuffered,  // like All, and kept by the service for players who join later
};

constexpr std::string_view target_name(RpcTarget target) {
    switch (target) {
        case RpcTarget::Others:
            return "Others";
        case RpcTarget::All:
            return "All";
        case RpcTarget::AllBuffered:
            return "AllBuffered";
    }
    return "?";
}

}  // namespace manja::net
