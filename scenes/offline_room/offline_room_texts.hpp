#pragma once
// The offline room's own texts in English and Portuguese, chosen by "SELECTED_LANGUAGE". The
// board's "Winner", "Loser" and "Tie" are the match manager's.

#include <string_view>

namespace manja::scenes {

struct OfflineRoomTexts {
    std::string_view match_over, kites_cut, coins, play_again, play_with_others, home, waiting, tie;
};

inline constexpr OfflineRoomTexts kOfflineRoomEnglish{"MATCH OVER",
                                                      "KITES CUT",
                                                      "COINS",
                                                      "PLAY AGAIN",
                                                      "PLAY WITH OTHERS",
                                                      "HOME",
                                                      "WAITING FOR THE OPPONENT TO ACCEPT... ",
                                                      "IT'S A TIE!"};

inline constexpr OfflineRoomTexts kOfflineRoomPortuguese{"FIM DA PARTIDA",
                                                         "PIPAS CORTADAS",
                                                         "MOEDAS",
                                                         "JOGAR DE NOVO",
                                                         "JOGAR COM OUTROS",
                                                         "INÍCIO",
                                                         "AGUARDANDO O ADVERSÁRIO ACEITAR... ",
                                                         "EMPATE!"};

inline const OfflineRoomTexts& offline_room_texts(int language) {
    return language == 0 ? kOfflineRoomEnglish : kOfflineRoomPortuguese;
}

}  // namespace manja::scenes
