/*
 * Routes remote calls between a game object's view and the network client. Outgoing calls go to
 * the client under the view's id; arriving ones enter through receive_rpc, which runs the handlers
 * registered for that name whose signature fits. Enabling attaches the view to the client found in
 * the world's services, and disabling or destroying detaches it. The handler list may change while
 * a call runs, so removals are first marked and swept later.
 */
#include "platform/net/network_view.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"

namespace manja::net {

void NetworkView::set_view_id(int id) {
    if (id == view_id_) return;
    const int old = view_id_;
    view_id_ = id;
    // The new id is already stored by now, so the old one has to be handed over separately.
    if (client_) client_->rekey_view(*this, old);
}

Transform& NetworkView::observed() const {
    return observed_ ? *observed_ : transform();
}

bool NetworkView::is_mine() const {
    const NetClient* c = client_ ? client_ : world().services().find<NetClient>();
    // Without a shared room this client controls everything, so offline code can move its objects
    // without special cases.
    if (!c || !c->in_room()) return true;
    if (owner_actor_ == 0) return c->is_master_client();
    return owner_actor_ == c->local_player().actor_number;
}

void NetworkView::send_rpc(std::string_view name, RpcTarget target,
                           std::span<const NetValue> params) {
    NetClient* c = client_ ? client_ : world().services().find<NetClient>();
    if (!c) {
        log::warning("rpc " + std::string(name) + " not sent: no network client");
        return;
    }
    if (view_id_ <= 0) {
        log::warning("rpc " + std::string(name) + " not sent: " + game_object().name() +
                     " has no view id");
        return;
    }
    c->send_rpc(view_id_, name, target, params);
}

RpcHandlerId NetworkView::on_rpc(std::string name, RpcSignature signature, RpcHandler handler) {
    const RpcHandlerId id = next_handler_id_++;
    handlers_.push_back(std::make_shared<Handler>(
        Handler{id, std::move(name), std::move(signature), std::move(handler)}));
    return id;
}

void NetworkView::remove_rpc(RpcHandlerId id) {
    for (auto& h : handlers_) {
        if (h->id == id) h->removed = true;
    }
    // While a call is running, the list is swept once it returns.
    if (dispatch_depth_ == 0) std::erase_if(handlers_, [](const auto& h) { return h->removed; });
}

bool NetworkView::has_rpc(std::string_view name) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const auto& h) { return !h->removed && h->name == name; });
}

void NetworkView::receive_rpc(std::string_view name, PlayerRef sender,
                              std::span<const NetValue> params) {
    const RpcArgs args(name, sender, view_id_, params);
    bool named = false;
    ++dispatch_depth_;
    // Handlers added by a handler wait for the next call.
    const std::size_t count = handlers_.size();
    // Indexing survives the reallocation when a handler registers another, and nothing is erased
    // while the depth is above zero, so the first count slots stay in place.
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Handler> h = handlers_[i];
        if (h->removed || h->name != name) continue;
        // Set before the signature check, so a mismatch logs its own error and not the
        // missing-handler warning too.
        named = true;
        if (!matches(h->signature, params)) {
            log::error("rpc " + std::string(name) + " on view " + std::to_string(view_id_) +
                       " dropped: expected " + describe(h->signature) + ", got " +
                       describe_types(params));
            continue;
        }
        h->fn(args);
    }
    // A handler can cause a nested call on this view. The depth then runs 1, 2, 1, 0, and the
    // sweep waits for the 0.
    if (--dispatch_depth_ == 0) {
        std::erase_if(handlers_, [](const auto& h) { return h->removed; });
    }
    if (!named) {
        log::warning("rpc " + std::string(name) + " on view " + std::to_string(view_id_) + " (" +
                     game_object().name() + ") has no handler");
    }
}

void NetworkView::on_enable() {
    // Already attached, so a second attach is skipped.
    if (client_) return;
    if (NetClient* c = world().services().find<NetClient>()) c->attach_view(*this);
}

void NetworkView::on_disable() {
    leave_client();
}

void NetworkView::on_destroy() {
    leave_client();
}

void NetworkView::leave_client() {
    if (client_) client_->detach_view(*this);
}

}  // namespace manja::net
