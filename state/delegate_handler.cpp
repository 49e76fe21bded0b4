/*
 * Each list is a function-local static, built on first use and then shared.
 */
#include "state/delegate_handler.hpp"

namespace manja::state {

Signal<>& DelegateHandler::onInternet() {
    static Signal<> list;
    return list;
}

Signal<>& DelegateHandler::offInternet() {
    static Signal<> list;
    return list;
}

}  // namespace manja::state
