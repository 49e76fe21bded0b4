#pragma once
// Which animation clip a computer character plays ("holding_firki", "idle_standing",
// "dancing"). The renderer poses the character by it; the game only names the clip.

#include <string>
#include <string_view>

#include "platform/core/component.hpp"

namespace manja::kite {

class CharacterAnimation : public Component {
  public:
    void play(std::string_view clip) {
        if (clip != clip_) clip_ = clip;
    }
    const std::string& playing() const { return clip_; }

  private:
    std::string clip_;
};

}  // namespace manja::kite
