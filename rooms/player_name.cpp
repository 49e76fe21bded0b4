/*
 * Walks a typed name as UTF-8, so the length limit counts whole characters and a cut does not
 * split one.
 */
#include "rooms/player_name.hpp"

namespace manja::rooms {

std::string clean_player_name(std::string_view typed) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < typed.size();) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        std::size_t len = 1;
        // The lead byte gives the length: 0xE2 means three bytes, copied together and counted as
        // one character.
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        if (i + len > typed.size()) break;  // a cut-off character at the end
        const bool control = len == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) {
            if (chars == kMaxPlayerNameChars) break;
            out.append(typed.substr(i, len));
            ++chars;
        }
        i += len;
    }
    // Trimming comes last, so spaces in front have already used up part of the limit.
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = out.find_last_not_of(' ');
    return out.substr(first, last - first + 1);
}

}  // namespace manja::rooms
