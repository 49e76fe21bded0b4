/*
 * Turns a challenge into one line of text and back. Composing joins the tag, the cleaned name and
 * the code with semicolons; parsing splits at each semicolon and then checks the field count, tag,
 * name and code in that order. The first check that fails sets `why` and ends the parse.
 */
#include "social/invitation.hpp"

#include <vector>

namespace manja::social {

namespace {

constexpr std::size_t kLongestName = 64;

// Empty fields are kept, so n semicolons give n + 1 fields: "a;;b" gives three and an empty text
// gives one. The views point into the caller's buffer, which must outlive them.
std::vector<std::string_view> fields_of(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        const auto semi = text.find(';');
        out.push_back(text.substr(0, semi));
        if (semi == std::string_view::npos) return out;
        text.remove_prefix(semi + 1);
    }
}

bool room_code(std::string_view s) {
    // The length test comes first because front() needs a non-empty view.
    if (s.size() != 4 || s.front() == '0') return false;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::string compose_invitation(std::string_view name, std::string_view code) {
    std::string safe(name);
    for (char& c : safe) {
        if (c == ';') c = ',';
    }
    return std::string(kInvitationTag) + ";" + safe + ";" + std::string(code);
}

std::optional<Invitation> parse_invitation(std::string_view text, std::string& why) {
    const auto f = fields_of(text);
    if (f.size() != 3) {
        why = "an invitation has three fields, this has " + std::to_string(f.size());
        return std::nullopt;
    }
    if (f[0] != kInvitationTag) {
        why = "not an invitation";
        return std::nullopt;
    }
    if (f[1].empty() || f[1].size() > kLongestName) {
        why = "the challenger's name is empty or too long";
        return std::nullopt;
    }
    if (!room_code(f[2])) {
        why = "the room code is not four digits";
        return std::nullopt;
    }
    // The fields are copied here, so the result no longer depends on `text`.
    return Invitation{std::string(f[1]), std::string(f[2])};
}

}  // namespace manja::social
