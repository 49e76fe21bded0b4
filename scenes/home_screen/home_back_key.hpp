#pragma once
// The back key where the scene's back-key watch does not reach: the language list and the shop's
// two dialogs close, and the mode select, the level select and the shop go back as their BACK
// buttons do. It acts after the watch in the frame: when the watch offered to quit while one of
// these dialogs was open, the dialog closes instead.

#include <vector>

#include "platform/core/component.hpp"

namespace manja::frontend {
class HomeScreen;
}

namespace manja::scenes {

class HomeBackKey : public Component {
  public:
    frontend::HomeScreen* home = nullptr;
    std::vector<GameObject*> watched;  // the watch's dialogs: while one is open, it is theirs
    std::vector<GameObject*> dialogs;  // closed here, the first open one per press

    void late_update() override;

  private:
    bool exit_was_shown_ = false;
};

}  // namespace manja::scenes
