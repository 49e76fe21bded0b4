#pragma once
// Base of the shapes that take part in contacts. A collider joins the physics world of its
// World (the PhysicsWorld service) while it is enabled on an active object; without that service
// it does nothing. With a Rigidbody on the same object a solid collider is part of that body;
// otherwise it is a fixed shape that follows its transform every physics step. Triggers report
// overlaps (on_trigger_enter / on_trigger_exit) and never push anything.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/collision.hpp"

namespace manja {

class ContactPairs;
class PhysicsWorld;
class Rigidbody;
namespace detail {
struct BodyState;
struct ColliderState;
}  // namespace detail

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool trigger) { is_trigger_ = trigger; }

    // The enabled Rigidbody on this object that this collider belongs to, if any.
    Rigidbody* attached_rigidbody() const;
    const std::string& tag() const { return game_object().tag(); }

    void on_enable() final;
    void on_disable() final;

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class ContactPairs;
    friend struct detail::BodyState;

    // The box in the object's own frame, before the object's scale.
    virtual Vec3 local_center() const = 0;
    virtual Vec3 local_size() const = 0;

    std::uint32_t id_;  // orders contact pairs the same way on every run
    bool is_trigger_ = false;
    std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace manja
