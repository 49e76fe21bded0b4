/*
 * Runs ENet's global initialisation at most once per process; later callers get the stored result
 * of that attempt.
 */
#include "platform/net/enet_init.hpp"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>

namespace manja::net {

bool ensure_enet() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = enet_initialize() == 0;
        if (ok) std::atexit(enet_deinitialize);
    });
    return ok;
}

}  // namespace manja::net
