#pragma once
// A simulated body made of the solid colliders on its object. Dynamic bodies fall (when
// `use_gravity`), collide and write their position and rotation back to the transform after
// every physics step; moving the transform of a dynamic body from game code moves the body there
// (its velocity is kept). Kinematic bodies follow their transform and push dynamic ones.
// Switching kinematic on or off clears both velocities.

#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja {

class PhysicsWorld;
class Collider;
namespace detail {
struct BodyState;
}

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float mass);

    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);

    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool on);

    // Per-second slow-down: each physics step velocity is divided by (1 + drag * step).
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);

    // Contacts and velocities never turn the body; game code still may.
    bool freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(bool on);

    // Units per second; angular velocity in radians per second about world axes.
    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 w);
    void clear_velocity();

    // A body at rest for a while stops being simulated until something touches or moves it.
    bool is_sleeping() const;
    void wake_up();

    void on_enable() final;
    void on_disable() final;

  private:
    friend class PhysicsWorld;
    friend class Collider;

    float mass_ = 1;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    bool freeze_rotation_ = false;
    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace manja
