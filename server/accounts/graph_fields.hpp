#pragma once
// The "fields" of a /me query: "name", "id", "picture" with an optional size as the game asks
// for it, "picture.width(200).height(200)".

#include <optional>
#include <string>
#include <string_view>

namespace manja::server::accounts {

struct GraphFields {
    bool id = false;
    bool name = false;
    bool picture = false;
    int width = 200;
    int height = 200;
};

// Nullopt with `problem` set for an unknown field or a size outside 16..512.
std::optional<GraphFields> parse_fields(std::string_view text, std::string& problem);

}  // namespace manja::server::accounts
