/*
 * Decides by scheme whether a link may be opened. The text is split at its first colon, the scheme
 * is compared in lower case, and web links must also have something after their two slashes.
 */
#include "platform/device/url_policy.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace manja::device {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes above
    // 0x7f may be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool has_control_or_space(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

bool is_openable_url(std::string_view url) {
    if (url.empty() || has_control_or_space(url)) return false;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string scheme = lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty();
    if (scheme != "http" && scheme != "https") return false;
    // A host must follow the two slashes.
    if (!rest.starts_with("//")) return false;
    const std::string_view authority = rest.substr(2);
    return !authority.empty() && authority.front() != '/';
}

}  // namespace manja::device
