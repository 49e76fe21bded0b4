#pragma once
// The online match scene's own texts in English and Portuguese, chosen by "SELECTED_LANGUAGE".
// What the board shares with the offline room's is taken from there.

#include <string_view>

namespace manja::scenes {

struct OnlineMatchTexts {
    std::string_view waiting_answer, yes, no, ok;
};

inline constexpr OnlineMatchTexts kOnlineMatchEnglish{
    .waiting_answer = "WAITING FOR YOUR OPPONENT'S ANSWER...",
    .yes = "YES",
    .no = "NO",
    .ok = "OK",
};

inline constexpr OnlineMatchTexts kOnlineMatchPortuguese{
    .waiting_answer = "AGUARDANDO A RESPOSTA DO ADVERSÁRIO...",
    .yes = "SIM",
    .no = "NÃO",
    .ok = "OK",
};

inline const OnlineMatchTexts& online_match_texts(int language) {
    return language == 0 ? kOnlineMatchEnglish : kOnlineMatchPortuguese;
}

}  // namespace manja::scenes
