/*
 * Cuts by UTF-8 characters, not bytes, so none is split: with n = 3, "Rohan" becomes "Roh.".
 */
#include "match/short_name.hpp"

#include "platform/ui/utf8.hpp"

namespace manja::match {

std::string shortened(const std::string& name, std::size_t n) {
    if (ui::utf8_length(name) <= n) return name;
    std::size_t end = 0;
    for (std::size_t i = 0; i < n; ++i) end = ui::utf8_next(name, end);
    return name.substr(0, end) + ".";
}

}  // namespace manja::match
