#pragma once
// A straight line between two world points with a width and a colour at each end (kite strings).

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::render {

class LineRenderer : public Component {
public:
    Vec3 start{0};
    Vec3 end{0};
    float start_width = 0.02f;
    float end_width = 0.02f;
    Vec4 start_color{1, 1, 1, 1};
    Vec4 end_color{1, 1, 1, 1};

    void set_positions(Vec3 a, Vec3 b) {
        start = a;
        end = b;
    }
    void set_colors(Vec4 a, Vec4 b) {
        start_color = a;
        end_color = b;
    }
};

}  // namespace manja::render
