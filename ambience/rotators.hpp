#pragma once
// Objects and pictures that keep turning: a steady yaw (100 degrees a second, or a set speed),
// and a fixed step each frame about the view axis (pictures) or the vertical axis (kites).

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::ambience {

class Rotate : public Component {
  public:
    Vec3 angle{0};
    void start() override;
    void update() override;
};

class Rotate_Y_Rotation : public Component {
  public:
    Vec3 angle{0};
    float Speed = 30;
    void start() override;
    void update() override;
};

// Steps are per frame, not per second, as the menus were tuned.
class Rotate_Image : public Component {
  public:
    float speed = 2;
    bool Left = false;
    bool Right = true;
    void update() override;
};

class Rotate_Kite_Circle : public Component {
  public:
    float speed = 2;
    bool Left = false;
    bool Right = true;
    void update() override;
};

}  // namespace manja::ambience
