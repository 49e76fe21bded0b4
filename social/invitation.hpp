#pragma once
// The challenge a player sends a friend as a private chat message:
// "INVITE_TO_PLAY_PRIVATE;<challenger's name>;<room code>".

#include <optional>
#include <string>
#include <string_view>

namespace manja::social {

inline constexpr std::string_view kInvitationTag = "INVITE_TO_PLAY_PRIVATE";

struct Invitation {
    std::string name;
    std::string code;
};

// The message for `name` and `code`. A ";" in the name would shift the fields on the friend's
// side, so it is sent as ",".
std::string compose_invitation(std::string_view name, std::string_view code);
// Exactly three fields, the first equal to the tag, a name of 1 to 64 bytes and a room code of
// four digits (1000-9999); anything else is nothing, with `why` set for the log.
std::optional<Invitation> parse_invitation(std::string_view text, std::string& why);

}  // namespace manja::social
