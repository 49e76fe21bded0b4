#pragma once
// A box collider: `center` is its offset and `size` its full size, both in the object's own
// axes and scaled by the object's scale. Either may change every frame (the strings do); a size
// with any zero component takes part in no contacts.

#include "platform/physics/collider.hpp"

namespace manja {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size, Vec3 center = Vec3(0)) : center_(center), size_(size) {}

    Vec3 center() const { return center_; }
    void set_center(Vec3 center) { center_ = center; }
    Vec3 size() const { return size_; }
    void set_size(Vec3 size) { size_ = size; }

  private:
    Vec3 local_center() const override { return center_; }
    Vec3 local_size() const override { return size_; }

    Vec3 center_{0, 0, 0};
    Vec3 size_{1, 1, 1};
};

}  // namespace manja
