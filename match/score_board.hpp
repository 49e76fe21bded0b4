#pragma once
// The end score board of a two-sided match (the offline room and the online match): its two
// sides and how it is decided from their kites cut.

#include <array>
#include <memory>

namespace manja {
class GameObject;
}
namespace manja::art {
class Image;
}
namespace manja::ui {
class Image;
class ShineEffect;
class Text;
}  // namespace manja::ui

namespace manja::match {

class Playarea;
using Picture = std::shared_ptr<const art::Image>;

// One side of the end score board; its widgets are scene objects.
struct GameOverPanel {
    ui::Text* cutKite = nullptr;
    ui::Text* coinEarned = nullptr;
    ui::Text* playerName = nullptr;
    ui::Image* Selected_Avtar_IMG = nullptr;
    ui::Image* medal = nullptr;
    ui::Image* flag = nullptr;
    ui::Text* status = nullptr;
    GameObject* Winner_Img = nullptr;
    // The shine on the medal and on the flag, switched on for the winner; either may be absent.
    ui::ShineEffect* medal_shine = nullptr;
    ui::ShineEffect* flag_shine = nullptr;
};

// Decides the board: the higher score wins ("Winner", "Loser", the medal, the shine, the crown
// and the play area's highlight of that side); equal scores are a tie, both sides winning,
// without crowns, with the tie banner. `medals` holds the winner's and the loser's. Returns the
// recent-results value of side 1: a win (also for a tie) or a loss.
int decide_score_board(GameOverPanel& side1, GameOverPanel& side2, int score1, int score2,
                       const std::array<Picture, 2>& medals, GameObject* tie_img, Playarea* pa);

// The number a board's text shows, 0 when it shows none.
int board_number(const ui::Text* text);

}  // namespace manja::match
