#pragma once
// Sends the kites cut in a finished quick-mode or levels-mode game to the tournament boards.
// It watches the play area's end sequences, so the play area knows nothing of the boards.

#include "platform/core/component.hpp"

namespace manja {
class World;
}

namespace manja::scenes {

class LevelResultWatch : public Component {
  public:
    // Kites already sent from this scene: a revived game sends only the ones cut after it.
    int sent_kites = 0;

    void late_update() override;

  private:
    bool ending_ = false;  // an end sequence was running at the last frame
};

// The watch on its own object of the play scene.
void build_level_result_watch(World& w);

}  // namespace manja::scenes
