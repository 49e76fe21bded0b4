/*
 * Builds the store link and the invitation text around it; "&hl=en" can simply be appended because
 * the link already opens its query with "?id=".
 */
#include "match/share_text.hpp"

namespace manja::match {

std::string store_page_address(std::string_view package) {
    std::string out(kStoreHost);
    out += "/store/apps/details?id=";
    out += package;
    return out;
}

std::string share_message(std::string_view product, std::string_view package) {
    std::string out = "Download ";
    out += product;
    out += " from ";
    out += store_page_address(package);
    out += "&hl=en";
    return out;
}

}  // namespace manja::match
