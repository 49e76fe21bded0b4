#pragma once
// The account pages' HTML: escaping, the page frame with its style sheet, form pieces.
// Everything is inline: the pages load nothing from anywhere else.

#include <string>
#include <string_view>

namespace manja::server::accounts::html {

std::string escape(std::string_view text);
std::string page(std::string_view title, std::string_view body);
std::string hidden(std::string_view name, std::string_view value);
// A message above a form: an error in red, otherwise a plain note.
std::string notice(std::string_view text, bool error);

}  // namespace manja::server::accounts::html
