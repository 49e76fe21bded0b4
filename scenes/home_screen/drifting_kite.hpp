#pragma once
// A kite of the home screen's sky: it hangs on its string from a rooftop and drifts about its
// place, rocking as it goes, and the string follows it. Only for looks; nothing reads it.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::render {
class LineRenderer;
}

namespace manja::scenes {

class DriftingKite : public Component {
  public:
    Vec3 anchor{0};      // where it drifts about
    Vec3 sway{4, 2, 0};  // how far, per axis
    float speed = 0.3f;  // sway cycles per second
    float phase = 0;     // so no two kites move as one
    Vec3 hand{0};        // the string's other end, on a roof
    render::LineRenderer* string = nullptr;

    void start() override { place(); }
    void update() override { place(); }

  private:
    void place();
};

}  // namespace manja::scenes
