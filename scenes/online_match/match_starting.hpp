#pragma once
// Shows the room's players on the online match scene while the match itself is not there yet,
// and takes the player home again.

#include <array>

#include "platform/core/component.hpp"

namespace manja::ui {
class RawImage;
class Image;
class Text;
}  // namespace manja::ui

namespace manja::scenes {

class MatchStarting : public Component {
  public:
    struct Card {
        ui::Text* name = nullptr;
        ui::RawImage* avatar = nullptr;
        ui::Image* flag = nullptr;
    };
    std::array<Card, 2> cards{};
    ui::Text* state_text = nullptr;

    int players_shown() const { return shown_; }
    void BT_Back_Home();

    // Filled before anything else of the first frame: the match may hide this at once.
    void start() override { update(); }
    void update() override;

  private:
    int shown_ = -1;
};

}  // namespace manja::scenes
