#pragma once
// Where the home screen's camera stands (on the player's roof, looking up over the city into
// the kites' sky), and the point in front of it where reward and purchase bursts go off.

#include "platform/core/math.hpp"

namespace manja::scenes {

inline const Vec3 kHomeCameraAt{0, 0.9f, -10};
inline const Vec3 kHomeCameraLooksAt{0, 34, 90};
// Eight units along the view, a little below its middle.
inline const Vec3 kPurchaseEffectAt{0, 2.6f, -2.4f};

}  // namespace manja::scenes
