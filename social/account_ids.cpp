/*
 * Tests ids digit by digit and builds picture paths from those that pass: "17" with height 50 and
 * width 60 gives a path, "" or "12a" nothing.
 */
#include "social/account_ids.hpp"

namespace manja::social {

bool valid_account_id(std::string_view id) {
    if (id.empty() || id.size() > 19) return false;
    for (const char c : id) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::optional<std::string> picture_target(std::string_view id, int height, int width) {
    if (!valid_account_id(id)) return std::nullopt;
    return "/" + std::string(id) + "/picture?type=square&height=" + std::to_string(height) +
           "&width=" + std::to_string(width);
}

}  // namespace manja::social
