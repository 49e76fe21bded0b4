#pragma once
// The view of a networked object: its view id, the player who controls it, the remote calls
// sent through it and the handlers that receive them. It joins the NetClient provided in the
// world's services while it is enabled.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/net/net_value.hpp"
#include "platform/net/rpc_args.hpp"
#include "platform/net/rpc_target.hpp"

namespace manja::net {

class NetClient;

using RpcHandler = std::function<void(const RpcArgs&)>;
using RpcHandlerId = std::uint64_t;

class NetworkView : public Component {
  public:
    // View ids of network-created objects are owner × kViewIdsPerActor + n (n from 1); ids
    // below kViewIdsPerActor are free for views placed in scenes.
    static constexpr int kViewIdsPerActor = 1000;

    NetworkView() = default;
    explicit NetworkView(int view_id, int owner_actor = 0)
        : view_id_(view_id), owner_actor_(owner_actor) {}

    // 0 until assigned; a view without an id cannot be reached by remote calls.
    int view_id() const { return view_id_; }
    void set_view_id(int id);
    // The controlling player; 0 for a view of the scene, which the master client controls.
    int owner_actor() const { return owner_actor_; }
    PlayerRef owner() const { return PlayerRef{owner_actor_}; }
    void set_owner_actor(int actor) { owner_actor_ = actor; }
    bool is_scene_view() const { return owner_actor_ == 0; }
    // Controlled by this client: owned by the local player, a scene view on the master
    // client, or anything while there is no room (or no client) to share it with.
    bool is_mine() const;
    // Made by NetClient::instantiate (set by the client).
    bool network_created() const { return network_created_; }
    void set_network_created(bool created) { network_created_ = created; }

    // The transform whose pose the owner streams and the other clients follow: the view's own
    // object unless set. A player object streams its kite, the part of it that moves. It must
    // be of the view's own hierarchy, which it outlives.
    Transform& observed() const;
    void set_observed(Transform* transform) { observed_ = transform; }

    // Sends a remote call by the receiving operation's name with ordered typed parameters.
    template <class... Params>
    void rpc(std::string_view name, RpcTarget target, Params&&... params) {
        const std::array<NetValue, sizeof...(Params)> values{
            to_net_value(std::forward<Params>(params))...};
        send_rpc(name, target, values);
    }
    void send_rpc(std::string_view name, RpcTarget target, std::span<const NetValue> params);

    // Registers a handler for calls named `name` whose parameters have exactly the kinds of
    // `signature`; other calls of that name are logged and dropped. Handlers of one name run
    // in registration order. A component whose handler captures itself removes it when it is
    // destroyed apart from its object.
    RpcHandlerId on_rpc(std::string name, RpcSignature signature, RpcHandler handler);
    void remove_rpc(RpcHandlerId id);
    bool has_rpc(std::string_view name) const;

    // Runs a call that arrived for this view. Called by the client.
    void receive_rpc(std::string_view name, PlayerRef sender, std::span<const NetValue> params);

    // The client this view is registered with, if any.
    NetClient* client() const { return client_; }

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

  private:
    friend class NetClient;

    struct Handler {
        RpcHandlerId id;
        std::string name;
        RpcSignature signature;
        RpcHandler fn;
        bool removed = false;
    };

    void leave_client();

    int view_id_ = 0;
    int owner_actor_ = 0;
    bool network_created_ = false;
    Transform* observed_ = nullptr;
    NetClient* client_ = nullptr;
    // Shared so a handler can add or remove handlers while it runs.
    std::vector<std::shared_ptr<Handler>> handlers_;
    RpcHandlerId next_handler_id_ = 1;
    int dispatch_depth_ = 0;
};

}  // namespace manja::net
