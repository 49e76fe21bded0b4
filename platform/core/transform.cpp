/*
 * Works out positions, rotations and scales through a tree of parents. What is stored is local to
 * the parent; world values are computed afresh on each call by recursing up to the root, so moving
 * a parent shows in its descendants at once. World setters go the other way and turn a world value
 * into a local one. The links between parent and children run both ways, and set_parent and
 * detach_from_parent change both sides together.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"

namespace manja {

Vec3 Transform::position() const {
    return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

void Transform::set_position(Vec3 p) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * local_rotation_) : local_rotation_;
}

// Undoes the parent's world rotation first: under a parent turned 90 degrees, a target of 120
// about the same axis is stored as 30. Normalizing keeps rounding errors from building up in the
// stored quaternion.
void Transform::set_rotation(Quat q) {
    q = glm::normalize(q);
    local_rotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

void Transform::set_position_and_rotation(Vec3 p, Quat q) {
    set_position(p);
    set_rotation(q);
}

// Multiplies axis by axis up the chain.
Vec3 Transform::lossy_scale() const {
    return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::translate(Vec3 delta, Space space) {
    // The delta is turned by the world rotation but not scaled, so its length is in world units
    // even under a scaled parent.
    if (space == Space::Self) delta = rotation() * delta;
    set_position(position() + delta);
}

void Transform::rotate(Vec3 euler_degrees, Space space) {
    const Quat r = euler_to_quat(euler_degrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the World branch multiplies
        // the world rotation on the left to turn about the world's axes.
        local_rotation_ = glm::normalize(local_rotation_ * r);
    } else {
        set_rotation(r * rotation());
    }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    const Quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        local_rotation_ = glm::normalize(local_rotation_ * r);
    } else {
        set_rotation(r * rotation());
    }
}

void Transform::look_at(Vec3 target, Vec3 world_up) {
    const Vec3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    set_rotation(look_rotation(dir, world_up));
}

Mat4 Transform::local_to_world() const {
    // Applied right to left: scale, then rotation, then translation, the same order as
    // transform_point.
    Mat4 local = glm::translate(Mat4(1), local_position_) * glm::mat4_cast(local_rotation_) *
                 glm::scale(Mat4(1), local_scale_);
    return parent_ ? parent_->local_to_world() * local : local;
}

Mat4 Transform::world_to_local() const {
    return glm::inverse(local_to_world());
}

Vec3 Transform::transform_point(Vec3 p) const {
    const Vec3 local = local_rotation_ * (local_scale_ * p) + local_position_;
    return parent_ ? parent_->transform_point(local) : local;
}

// Undoes transform_point from the outside in: the ancestors first, then this object's translation,
// rotation and scale. An axis with scale 0 has no inverse and gives 0.
Vec3 Transform::inverse_transform_point(Vec3 p) const {
    if (parent_) p = parent_->inverse_transform_point(p);
    const Vec3 unrotated = glm::inverse(local_rotation_) * (p - local_position_);
    auto safe_div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safe_div(unrotated.x, local_scale_.x), safe_div(unrotated.y, local_scale_.y),
            safe_div(unrotated.z, local_scale_.z)};
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Leaves the local values alone, so the world pose may change unless the caller restores it, and
// does not notify the owner.
void Transform::detach_from_parent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::set_parent(Transform* parent, bool keep_world) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->is_child_of(*this)) return;  // would make a cycle
    // Must be read before the links change, because world values are computed through the old
    // parent.
    const Vec3 p = position();
    const Quat q = rotation();
    const Vec3 s = lossy_scale();
    detach_from_parent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world) {
        set_position(p);
        set_rotation(q);
        // A world scale of 6 under a parent of scale 2 is stored as 3.
        const Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3(1);
        auto safe_div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        local_scale_ = {safe_div(s.x, ps.x), safe_div(s.y, ps.y), safe_div(s.z, ps.z)};
    }
    owner_->on_parent_changed();
}

// Takes the first child with a matching name at each level and does not go back to try a later
// namesake. An empty path returns this object, and so "a/" finds the same child as "a".
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c->owner_->name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

void Transform::set_as_last_sibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    // A stable partition keeps the other siblings in order: moving A in A, B, C gives B, C, A.
    std::stable_partition(s.begin(), s.end(), [this](Transform* t) { return t != this; });
}

void Transform::set_as_first_sibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::stable_partition(s.begin(), s.end(), [this](Transform* t) { return t == this; });
}

std::size_t Transform::sibling_index() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The walk starts at this object, so it counts as a child of itself; set_parent relies on the same
// walk to refuse cycles.
bool Transform::is_child_of(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace manja
