#pragma once
// Account ids as the accounts service gives them (the decimal row id, "17"), and the picture
// addresses built from them. An id from outside (a player property, a friend list, a chat
// event) is checked before it goes into a path, so it can never name another path or query.

#include <optional>
#include <string>
#include <string_view>

namespace manja::social {

// 1 to 19 decimal digits.
bool valid_account_id(std::string_view id);
// "/<id>/picture?type=square&height=<h>&width=<w>", or nothing for an id that is not valid.
std::optional<std::string> picture_target(std::string_view id, int height, int width);

}  // namespace manja::social
