/*
 * Builds view and projection matrices from a camera's transform and lens settings, and uses them
 * to take world points to the screen and pixels back to world rays. Both directions share the same
 * two matrices, so they agree when given the same size.
 */
#include "platform/render/camera.hpp"

#include <algorithm>

#include "platform/core/transform.hpp"

namespace manja::render {

Mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    // Undoes the translation first, then the rotation; the conjugate is the inverse only for a
    // unit quaternion.
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Mat4(1), -t.position());
}

Mat4 Camera::projection_matrix(float aspect) const {
    const float fov = glm::radians(std::clamp(field_of_view, 1.0f, 179.0f));
    const float n = std::max(near_plane, 1e-4f);
    // Keeps far beyond near, or the depth range would divide by zero.
    const float f = std::max(far_plane, n * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect > 0 ? aspect : 1.0f, n, f);
}

Vec3 Camera::world_to_viewport_point(Vec3 world, float aspect) const {
    const Vec4 view = view_matrix() * Vec4(world, 1);
    const Vec4 clip = projection_matrix(aspect) * view;
    // A point in the camera's own plane has no projection.
    if (clip.w == 0) return {0.5f, 0.5f, 0};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::world_to_screen_point(Vec3 world, int width, int height) const {
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    const Vec3 v = world_to_viewport_point(world, aspect);
    return {v.x * float(width), v.y * float(height), v.z};
}

Camera::Ray Camera::screen_point_to_ray(Vec2 pixel, int width, int height) const {
    const float w = float(std::max(width, 1)), h = float(std::max(height, 1));
    const Mat4 inv = glm::inverse(projection_matrix(w / h) * view_matrix());
    const Vec2 ndc{pixel.x / w * 2 - 1, pixel.y / h * 2 - 1};
    // Unprojects the pixel on the near and far planes; the ray joins them.
    Vec4 a = inv * Vec4(ndc, -1, 1);
    Vec4 b = inv * Vec4(ndc, 1, 1);
    a /= a.w;
    b /= b.w;
    return {Vec3(a), glm::normalize(Vec3(b) - Vec3(a))};
}

}  // namespace manja::render
