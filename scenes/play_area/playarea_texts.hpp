/*
 * Holds two compile-time tables of the same shape, one per language, and a lookup that returns a
 * reference to one of them. A caller picks the table by its language number and then reads the
 * texts by member name. The views point at string literals, so they stay valid for the whole run
 * and nothing has to be freed.
 */
#pragma once
// The play area's dialog texts in English and Portuguese, chosen by "SELECTED_LANGUAGE".

#include <string_view>

namespace manja::scenes {

// The tables below fill these members by position, so a new member needs its text at the same
// place in both. Neighbouring members share one type, so two swapped texts still compile.
struct PlayareaTexts {
    std::string_view paused, resume, restart, home, level_select, settings;
    std::string_view objective, ok;
    std::string_view level_complete, next, kites_cut, time_taken, coins_earned;
    std::string_view game_over, best, revive;
    std::string_view reward, collect;
    std::string_view rate_question, rate_now, later;
    std::string_view new_kites, shop_later;
    std::string_view tutorial, got_it;
    std::string_view tips[3];
    // The in-play captions: the reel's peak speeds, the wind.
    std::string_view let_out, pull, wind;
};

// The tutorial is two adjacent literals that join into one text; a comma between them would turn
// the second half into the next member's text.
inline constexpr PlayareaTexts kEnglishTexts{
    "PAUSED",
    "RESUME",
    "RESTART",
    "HOME",
    "LEVELS",
    "SETTINGS",
    "OBJECTIVE",
    "OK",
    "LEVEL COMPLETE",
    "NEXT",
    "KITES CUT",
    "TIME",
    "COINS EARNED",
    "GAME OVER",
    "BEST",
    "WATCH VIDEO FOR ONE MORE KITE",
    "REWARD UNLOCKED",
    "COLLECT",
    "ENJOYING THE GAME? RATE US!",
    "RATE NOW",
    "LATER",
    "NEW KITES ARE WAITING IN THE SHOP",
    "LATER",
    "LET OUT STRING: UP ARROW OR SWIPE UP. STEER WITH THE ARROWS OR THE STICK INTO THE GOLD "
    "RING. WHEN THE STRINGS FIGHT, TAP UP FAST!",
    "GOT IT",
    {"CUT AS MANY KITES AS YOU CAN", "LET OUT FAST WHEN THE STRINGS CROSS",
     "PULL HARD TO WIN A FIGHT"},
    "LET OUT",
    "PULL",
    "WIND",
};

inline constexpr PlayareaTexts kPortugueseTexts{
    "PAUSADO",
    "CONTINUAR",
    "REINICIAR",
    "INÍCIO",
    "NÍVEIS",
    "AJUSTES",
    "OBJETIVO",
    "OK",
    "NÍVEL COMPLETO",
    "PRÓXIMO",
    "PIPAS CORTADAS",
    "TEMPO",
    "MOEDAS GANHAS",
    "FIM DE JOGO",
    "MELHOR",
    "VEJA UM VÍDEO PARA MAIS UMA PIPA",
    "RECOMPENSA DESBLOQUEADA",
    "COLETAR",
    "GOSTANDO DO JOGO? AVALIE-NOS!",
    "AVALIAR",
    "DEPOIS",
    "NOVAS PIPAS ESPERAM NA LOJA",
    "DEPOIS",
    "SOLTE LINHA: SETA PARA CIMA OU DESLIZE PARA CIMA. DIRIJA COM AS SETAS OU A ALAVANCA ATÉ "
    "O ANEL DOURADO. QUANDO AS LINHAS LUTAREM, TOQUE RÁPIDO PARA CIMA!",
    "ENTENDI",
    {"CORTE O MÁXIMO DE PIPAS QUE PUDER", "SOLTE RÁPIDO QUANDO AS LINHAS SE CRUZAREM",
     "PUXE FORTE PARA VENCER UMA LUTA"},
    "SOLTAR",
    "PUXAR",
    "VENTO",
};

// Only 0 means English: 1, 7 and -1 all give Portuguese, so an unknown number still gets a full
// table.
inline const PlayareaTexts& playarea_texts(int selected_language) {
    return selected_language == 0 ? kEnglishTexts : kPortugueseTexts;
}

}  // namespace manja::scenes
