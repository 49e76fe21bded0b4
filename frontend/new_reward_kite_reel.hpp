#pragma once
// A kite picture chosen by the current level, and a holder of the kite and reel pictures the
// fortune wheel shows for an item prize.

#include <memory>
#include <vector>

#include "platform/art/image.hpp"
#include "platform/core/component.hpp"

namespace manja::frontend {

class NEW_Reward_Kite_Reel : public Component {
  public:
    using Picture = std::shared_ptr<const art::Image>;

    // Pictures of regional mode 1 and mode 2 (the wheel's reel holder keeps its reels in the
    // first list).
    std::vector<Picture> Kite_Texture_Img_India;
    std::vector<Picture> Kite_Texture_Img_Pakistan;

    void start() override;

    // Shows `picture` on this object's image (raw image or sprite). A picture given before
    // the holder first starts (a prize shown in a dialog opening for the first time) is kept.
    void show_picture(const Picture& picture);

  private:
    bool given_ = false;
};

}  // namespace manja::frontend
