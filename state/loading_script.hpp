#pragma once
// The loading scene: decides from the store which scene comes next, loads it in the background
// and fills its progress bar from 0 to 99, one unit a frame, before letting it in.

#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/scene_manager.hpp"

namespace manja::ui {
class Slider;
}

namespace manja::state {

class Loading_Script : public Component {
  public:
    static constexpr const char* kHome = "HomeScreen";
    static constexpr const char* kPlayArea = "PlayArea";
    static constexpr const char* kOfflineRoom = "PlayArea_OfflineRoom";
    static constexpr const char* kOnline = "PlayArea_IND_Online";

    std::shared_ptr<BackgroundLoad> async;  // absent when the multiplayer service loads
    ui::Slider* Loading_Slider = nullptr;
    float counter = 0;

    void start() override;
    void update() override;

  private:
    Sequence progress();
};

}  // namespace manja::state
