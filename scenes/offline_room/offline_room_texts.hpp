#pragma once
// The offline room's own texts in English and Portuguese, chosen by "SELECTED_LANGUAGE". The
// board's "Winner", "Loser" and "Tie" are the match manager's.

#include <string_view>

namespace manja::scenes {

struct OfflineRoomTexts {
    std::string_view match_over, kites_cut, coins, play_again, play_with_others, home;
    // Around the opponent's name; the seconds left follow.
    std::string_view waiting_for, to_accept;
    std::string_view tie;
};

inline constexpr OfflineRoomTexts kOfflineRoomEnglish{
    .match_over = "MATCH OVER",
    .kites_cut = "KITES CUT",
    .coins = "COINS",
    .play_again = "PLAY AGAIN",
    .play_with_others = "PLAY WITH OTHERS",
    .home = "HOME",
    .waiting_for = "WAITING FOR ",
    .to_accept = " TO ACCEPT... ",
    .tie = "TIE!",
};

inline constexpr OfflineRoomTexts kOfflineRoomPortuguese{
    .match_over = "FIM DA PARTIDA",
    .kites_cut = "PIPAS CORTADAS",
    .coins = "MOEDAS",
    .play_again = "JOGAR DE NOVO",
    .play_with_others = "JOGAR COM OUTROS",
    .home = "INÍCIO",
    .waiting_for = "AGUARDANDO ",
    .to_accept = " ACEITAR... ",
    .tie = "EMPATE!",
};

inline const OfflineRoomTexts& offline_room_texts(int language) {
    return language == 0 ? kOfflineRoomEnglish : kOfflineRoomPortuguese;
}

}  // namespace manja::scenes
