/*
 * Builds the countdown and waiting lines with the number inside size and colour markup, so the
 * widget showing them must have rich text on.
 */
#include "rooms/room_texts.hpp"

namespace manja::rooms {

std::string start_countdown_text(int language, int seconds) {
    const std::string n = std::to_string(seconds);
    if (language != 0)
        return "O JOGO COMEÇARÁ  <color=yellow><size=50>" + n + "</size></color>  SEGUNDOS";
    return "GAME WILL START IN  <color=yellow><size=50>" + n + "</size></color>  SECONDS";
}

std::string wait_for_text(int seconds_left) {
    return "Wait For : " + std::to_string(seconds_left) + "<size=40>sec</size>";
}

}  // namespace manja::rooms
