#pragma once
// The texts the room flows show, in English and Portuguese ("SELECTED_LANGUAGE" 0 or not).

#include <string>
#include <string_view>

namespace manja::rooms {

struct Bilingual {
    std::string_view english;
    std::string_view portuguese;
    std::string_view in(int language) const { return language == 0 ? english : portuguese; }
};

inline constexpr Bilingual kInvalidDetail{"PLEASE ENTER VALID DETAIL.",
                                          "POR FAVOR, INSIRA DETALHE VÁLIDO."};
inline constexpr Bilingual kRoomNameTaken{"ENTERED ROOM NAME IS ALREADY EXITS",
                                          "ENTERED ROOM NAME IS ALREADY EXITS"};
inline constexpr Bilingual kChallengeExpired{"Your Friend's challenge has expired!",
                                             "O desafio do seu amigo expirou!"};
// Shown when an online entry is pressed before the connection is up.
inline constexpr Bilingual kStillConnecting{"CONNECTING TO THE SERVER, PLEASE TRY AGAIN.",
                                            "CONECTANDO AO SERVIDOR, TENTE NOVAMENTE."};

// "GAME WILL START IN  <color=yellow><size=50>3</size></color>  SECONDS" and its Portuguese.
std::string start_countdown_text(int language, int seconds);
// "Wait For : 12<size=40>sec</size>".
std::string wait_for_text(int seconds_left);

}  // namespace manja::rooms
