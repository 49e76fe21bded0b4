#pragma once
// A perspective camera looking along its object's forward axis.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::render {

// What a camera paints before it draws: the scene's sky (or its clear colour when the scene has
// none), only its clear colour, or nothing but a fresh depth buffer (overlay cameras).
enum class CameraClear { Sky, Color, DepthOnly };

class Camera : public Component {
  public:
    float field_of_view = 60;  // vertical, degrees
    float near_plane = 0.1f;
    float far_plane = 2000;
    Vec4 clear_color{0.53f, 0.75f, 0.95f, 1};
    int depth = 0;  // cameras draw in increasing depth
    CameraClear clear = CameraClear::Sky;

    // Camera space is left-handed like the world: +X right, +Y up, +Z forward.
    Mat4 view_matrix() const;
    // Depth from -1 (near) to 1 (far), for a viewport `aspect` = width / height.
    Mat4 projection_matrix(float aspect) const;

    // A world point in viewport units: x and y 0..1 from the bottom left, z the distance in
    // front of the camera (negative behind it).
    Vec3 world_to_viewport_point(Vec3 world, float aspect) const;
    // The same in pixels of a screen `width` x `height`.
    Vec3 world_to_screen_point(Vec3 world, int width, int height) const;
    // The ray from the camera through a screen pixel (origin bottom-left): origin on the near
    // plane, unit direction.
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    Ray screen_point_to_ray(Vec2 pixel, int width, int height) const;
};

}  // namespace manja::render
