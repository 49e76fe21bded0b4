#pragma once
// The texts the social screens show or send, in English and Portuguese ("SELECTED_LANGUAGE" 0
// or not). Where the game once named a social network, it names the game's own accounts.

#include <string_view>

namespace manja::social {

struct Bilingual {
    std::string_view english;
    std::string_view portuguese;
    std::string_view in(int language) const { return language == 0 ? english : portuguese; }
};

inline constexpr Bilingual kInvitedYou{" Invite you to private room.",
                                       " Convidar você para uma sala privada."};
inline constexpr Bilingual kChallengeExpired{"Your Friend's challenge has expired!",
                                             "O desafio do seu amigo expirou!"};
// The app requests a player sends from the friends' panel and the settings.
inline constexpr Bilingual kInviteFriend{"Come play this great game!",
                                         "Venha jogar este ótimo jogo!"};
inline constexpr Bilingual kInvitePlayers{"Come fly kites with me in Manja!",
                                          "Venha soltar pipas comigo no Manja!"};
inline constexpr Bilingual kInviteTitle{"A kite fight in Manja", "Uma luta de pipas no Manja"};
inline constexpr Bilingual kLoginWaiting{
    "Log in to your Manja account in the browser window that has opened.",
    "Entre na sua conta Manja na janela do navegador que se abriu."};
inline constexpr Bilingual kLoginFailed{"The Manja account login did not finish.",
                                        "O login na conta Manja não terminou."};
inline constexpr Bilingual kAccountUnavailable{"The Manja account service cannot be reached.",
                                               "O serviço de contas Manja não está acessível."};
inline constexpr Bilingual kClaimSent{"Thank you! Your prize details were sent.",
                                      "Obrigado! Os dados do seu prêmio foram enviados."};
inline constexpr Bilingual kClaimFailed{"Sending failed: ", "O envio falhou: "};
inline constexpr Bilingual kMobileTooShort{
    "Please enter a mobile number of at least 10 digits.",
    "Insira um número de celular com pelo menos 10 dígitos."};

}  // namespace manja::social
