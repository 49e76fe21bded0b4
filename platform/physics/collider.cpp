/*
 * Ties a collider's enabled life to the physics world: enabling registers it if the service
 * exists, while disabling or destroying it takes it out again.
 */
#include "platform/physics/collider.hpp"

#include <atomic>

#include "platform/core/world.hpp"
#include "platform/physics/bullet_state.hpp"
#include "platform/physics/physics_world.hpp"

namespace manja {

namespace {
std::atomic<std::uint32_t> next_collider_id{1};
}

GameObject& Collision::game_object() const {
    return collider->game_object();
}

Collider::Collider()
    : id_(next_collider_id++), state_(std::make_unique<detail::ColliderState>(*this)) {}

Collider::~Collider() {
    // The physics world keeps raw pointers to its colliders, so none may outlive this.
    if (state_->physics) state_->physics->remove_collider(*this);
}

Rigidbody* Collider::attached_rigidbody() const {
    return state_->body;
}

void Collider::on_enable() {
    if (auto* physics = world().services().find<PhysicsWorld>()) physics->add_collider(*this);
}

void Collider::on_disable() {
    // Uses the world it actually joined, without asking the services again.
    if (state_->physics) state_->physics->remove_collider(*this);
}

}  // namespace manja
