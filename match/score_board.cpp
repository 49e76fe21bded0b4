/*
 * Fills in both sides of the end score board from two scores, and reads a number back from a
 * board's text. The decision runs in two passes: one side is made winner and the other loser, then
 * equal scores overwrite both sides as a tie. Null widgets are skipped, so a partly wired panel
 * still works. The play area highlights and the tie banner are only switched on here, never off.
 */
#include "match/score_board.hpp"

#include <exception>
#include <string>

#include "match/playarea.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/shine_effect.hpp"
#include "platform/ui/text.hpp"
#include "state/recent_results.hpp"

namespace manja::match {

namespace {

const Vec4 kWhite{1, 1, 1, 1};
// The loser's flag is shown dimmed; a tie shows both in full.
const Vec4 kDimmed{1, 1, 1, 0.45f};

void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

void shine(ui::ShineEffect* s, bool on) {
    if (s) s->set_on(on);
}

void decide_side(GameOverPanel& side, bool winner, const char* status, bool crowned,
                 const std::array<Picture, 2>& medals) {
    if (side.medal) side.medal->sprite = medals[winner ? 0 : 1];
    shine(side.medal_shine, winner);
    shine(side.flag_shine, winner);
    if (side.flag) side.flag->color = winner ? kWhite : kDimmed;
    if (side.status && side.status->text() != status) side.status->set_text(status);
    show(side.Winner_Img, crowned);
}

}  // namespace

int decide_score_board(GameOverPanel& side1, GameOverPanel& side2, int score1, int score2,
                       const std::array<Picture, 2>& medals, GameObject* tie_img, Playarea* pa) {
    // At 5 to 5 this is false, so side 2 is first dressed as a crowned winner; the tie block has
    // to run afterwards to take that crown off again.
    const bool first_wins = score1 > score2;
    decide_side(side1, first_wins, first_wins ? "Winner" : "Loser", first_wins, medals);
    decide_side(side2, !first_wins, first_wins ? "Loser" : "Winner", !first_wins, medals);
    if (pa) show(first_wins ? pa->ScorePart1 : pa->ScorePart2, true);
    if (score1 != score2)
        return first_wins ? state::RecentResults::kWin : state::RecentResults::kLoss;
    // A tie: both sides win.
    decide_side(side1, true, "Tie", false, medals);
    decide_side(side2, true, "Tie", false, medals);
    if (pa) {
        show(pa->ScorePart1, true);
        show(pa->ScorePart2, true);
    }
    show(tie_img, true);
    return state::RecentResults::kWin;
}

int board_number(const ui::Text* t) {
    if (!t) return 0;
    try {
        // stoi reads leading digits, so "12 cut" gives 12; empty text or a number too big for int
        // throws and ends as 0.
        return std::stoi(t->text());
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace manja::match
