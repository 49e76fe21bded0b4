/*
 * Names reachability states and opens links, with the default handler as the fallback when the
 * in-app tab throws.
 */
#include "platform/device/device.hpp"
#include "platform/core/log.hpp"

#include <exception>
#include <string>

namespace manja::device {

std::string_view reachability_name(Reachability r) {
    switch (r) {
        case Reachability::NotReachable:
            return "NotReachable";
        case Reachability::ViaCarrierData:
            return "ViaCarrierData";
        case Reachability::ViaLocalAreaNetwork:
            return "ViaLocalAreaNetwork";
    }
    // Reached only for a value outside the enumerators.
    return "NotReachable";
}

void open_link(Device& device, std::string_view url) {
    try {
        device.open_url_in_app_tab(url);
        log::info("Launched URL");
        return;
    } catch (const std::exception& e) {
        log::error(e.what());
    } catch (...) {
        log::error("In-app browser tab failed");
    }
    // Runs only after a failure, since success returns inside the try.
    device.open_url(url);
}

}  // namespace manja::device
