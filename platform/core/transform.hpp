#pragma once
// Position, rotation and scale of an object, local to its parent, and the parent-child tree.

#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace manja {

class GameObject;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return *owner_; }

    // Local values, relative to the parent.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q) { local_rotation_ = glm::normalize(q); }
    Vec3 local_euler_angles() const { return quat_to_euler(local_rotation_); }
    void set_local_euler_angles(Vec3 e) { local_rotation_ = euler_to_quat(e); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }

    // World values.
    Vec3 position() const;
    void set_position(Vec3 p);
    Quat rotation() const;
    void set_rotation(Quat q);
    Vec3 euler_angles() const { return quat_to_euler(rotation()); }
    void set_euler_angles(Vec3 e) { set_rotation(euler_to_quat(e)); }
    // Scale of the object in the world, ignoring any skew from rotated parents.
    Vec3 lossy_scale() const;
    void set_position_and_rotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    // Moves by `delta`, in the object's own axes unless told otherwise.
    void translate(Vec3 delta, Space space = Space::Self);
    // Rotates by Euler angles, about the object's own axes unless told otherwise.
    void rotate(Vec3 euler_degrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    // Turns the forward axis towards a point, keeping `world_up` as up as far as possible.
    void look_at(Vec3 target, Vec3 world_up = kUp);

    Mat4 local_to_world() const;
    Mat4 world_to_local() const;
    Vec3 transform_point(Vec3 p) const;
    Vec3 inverse_transform_point(Vec3 p) const;
    Vec3 transform_direction(Vec3 d) const { return rotation() * d; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world position, rotation and scale unless `keep_world` is false.
    void set_parent(Transform* parent, bool keep_world = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // A direct child by name, or a path of names separated by '/'; inactive ones included.
    Transform* find(std::string_view path) const;
    // Moves this object to the end of its parent's children.
    void set_as_last_sibling();
    void set_as_first_sibling();
    std::size_t sibling_index() const;
    bool is_child_of(const Transform& other) const;

  private:
    friend class GameObject;
    friend class World;
    void detach_from_parent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
};

}  // namespace manja
