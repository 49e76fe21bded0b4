#include "scenes/play_area/level_result_watch.hpp"

#include "kite/player_camera.hpp"
#include "match/playarea.hpp"
#include "platform/core/world.hpp"
#include "social/level_results.hpp"

namespace manja::scenes {

void LevelResultWatch::late_update() {
    const match::Playarea* pa = match::Playarea::Instance;
    if (!pa || &pa->world() != &world()) return;
    const auto kind = pa->play_kind();
    // Online matches are recorded by the server that held the room; the offline room is a
    // staged match against a made-up player.
    if (kind != match::PlayKind::QuickMode && kind != match::PlayKind::LevelsMode) return;
    const bool ending = pa->level_completing() || pa->game_over_running();
    // Once per end: the count is final here, as the cut detection ignores contacts from the
    // moment an end sequence claims the screen.
    if (ending && !ending_) {
        const int cut = kite::Player_Camera::TotalKite_Cutting;
        if (social::post_level_result(world(), cut - sent_kites)) sent_kites = cut;
    }
    ending_ = ending;
}

void build_level_result_watch(World& w) {
    w.create("Level_Result_Watch").add_component<LevelResultWatch>();
}

}  // namespace manja::scenes
