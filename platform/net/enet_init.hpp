#pragma once
// ENet's one-time start for the process, shared by the client and the server.

namespace manja::net {

// True once ENet is ready; safe from any thread.
bool ensure_enet();

}  // namespace manja::net
