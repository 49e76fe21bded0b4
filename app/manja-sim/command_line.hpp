#pragma once
// Splits one driver command line into words. Words may be double-quoted to hold spaces, with
// \" \\ \n \t escapes inside quotes; an unquoted '#' starts a comment.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace manja::sim {

// Empty optional with `error` set when a quote is left open.
std::optional<std::vector<std::string>> split_command(std::string_view line, std::string& error);

}  // namespace manja::sim
