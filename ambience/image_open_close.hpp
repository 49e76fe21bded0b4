#pragma once
// A picture (white) or a text (red) that fades in and out once every two seconds of game time.

#include "platform/core/component.hpp"

namespace manja::ambience {

class Image_Open_Close : public Component {
  public:
    bool RAW_IMG = true;
    bool TXT = false;

    // Game time ping-ponged between 0 and 1.
    static float opacity_at(double time);

    void update() override;
};

}  // namespace manja::ambience
