/*
 * Turns a stored int, float or text into the type a caller wants, leaving the stored value as it
 * is. A value already of that type is returned directly, the other number type is converted, and
 * text is trimmed and parsed. Parsing uses std::from_chars, so the system's locale has no effect.
 */
#include "platform/prefs/pref_conversion.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace manja::prefs {
namespace {

std::string_view trimmed(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

template <class T>
std::optional<T> parse_whole(std::string_view s) {
    T v{};
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12abc" yields 12 but stops at "a", so it counts as no
    // number.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::int32_t> rounded(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    const double r = std::round(d);
    // Checked after rounding and before the cast, which is undefined out of range: 2147483647.4
    // rounds down and fits, 2147483647.5 becomes 2147483648 and is refused.
    if (r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(r);
}

}  // namespace

std::optional<std::int32_t> as_int(const PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) return rounded(*f);
    const std::string_view text = trimmed(std::get<std::string>(value));
    // "100.0" fails here because ".0" is left over, then passes as a double and gives 100.
    if (const auto i = parse_whole<std::int32_t>(text)) return i;
    if (const auto d = parse_whole<double>(text)) return rounded(*d);
    return std::nullopt;
}

std::optional<float> as_float(const PrefValue& value) {
    if (const auto* f = std::get_if<float>(&value)) return *f;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return static_cast<float>(*i);
    return parse_whole<float>(trimmed(std::get<std::string>(value)));
}

std::string as_text(const PrefValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    char buf[32];
    const auto* i = std::get_if<std::int32_t>(&value);
    const auto r = i ? std::to_chars(buf, buf + sizeof buf, *i)
                     : std::to_chars(buf, buf + sizeof buf, std::get<float>(value));
    return std::string(buf, r.ptr);
}

}  // namespace manja::prefs
