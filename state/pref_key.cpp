#include "state/pref_key.hpp"

#include <algorithm>
#include <charconv>

#include "platform/core/log.hpp"

namespace manja::state {

std::size_t compose_pref_key(std::string_view form, const PrefKeyPart* parts, std::size_t count,
                             std::array<char, kComposedKeyRoom>& out) {
    char* at = out.data();
    char* const end = out.data() + out.size();
    bool cut = false;
    const auto put = [&](std::string_view text) {
        const std::size_t room = static_cast<std::size_t>(end - at);
        if (text.size() > room) cut = true;
        const std::size_t n = std::min(text.size(), room);
        at = std::copy_n(text.data(), n, at);
    };
    std::size_t next = 0;
    while (!form.empty()) {
        const std::size_t open = form.find('<');
        put(form.substr(0, open));
        if (open == std::string_view::npos) break;
        const std::size_t close = form.find('>', open);
        form.remove_prefix(close + 1);
        if (next == count) continue;
        const PrefKeyPart& part = parts[next++];
        if (!part.is_number) {
            put(part.text);
            continue;
        }
        char digits[12];
        const auto done = std::to_chars(std::begin(digits), std::end(digits), part.number);
        put({digits, static_cast<std::size_t>(done.ptr - digits)});
    }
    if (cut) log::error("prefs: a composed key is longer than " + std::to_string(out.size()));
    return static_cast<std::size_t>(at - out.data());
}

}  // namespace manja::state
