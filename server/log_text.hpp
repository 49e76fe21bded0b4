#pragma once
// Text that came from a client, made safe for the log and for other players' screens.

#include <string>
#include <string_view>

namespace manja::server {

// The name without control characters (C0, DEL and C1): no newline, tab or terminal escape
// survives into a room or a log line. Valid UTF-8 in, valid UTF-8 out.
std::string clean_name(std::string_view name);

// The text in double quotes with quotes, backslashes and control characters escaped
// (\n, \t, \x1b...), so a client's text can never start a log line of its own.
std::string log_quoted(std::string_view text);
// The same without the quotes, for a message that mixes our words with a client's.
std::string log_escaped(std::string_view text);

}  // namespace manja::server
