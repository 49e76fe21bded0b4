#pragma once
// A free-reward timer shown as minutes and seconds ("59:07"), empty once it has run out. Which
// timer is chosen by the name of its object: "FreeCoin_TIMER_TXT1", "..._TXT2", "..._TXT3".

#include <array>

#include "platform/core/component.hpp"

namespace manja::ui {
class Text;
}

namespace manja::frontend {

class Enable_Time_Lbl : public Component {
  public:
    float minutes = 0;
    float seconds = 0;
    float secTimer = 0;

    void start() override;
    void update() override;

  private:
    int timer_ = -1;  // 0..2, or -1 for an object of another name
    ui::Text* label_ = nullptr;
};

// "MM:SS" for `seconds` left (rounded to the whole second), or empty at 0 and below. Writes into
// `out` and returns the text.
std::string_view format_timer(float seconds, std::array<char, 32>& out);

}  // namespace manja::frontend
