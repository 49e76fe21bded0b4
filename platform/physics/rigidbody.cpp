/*
 * Keeps a body's settings on the component and hands them to the Bullet body inside state_, which
 * exists from construction on, so setters work before the component is enabled. Velocities have no
 * copy here: they are read from and written to the Bullet body. Enabling adds the body to the
 * PhysicsWorld service; disabling or destroying takes it out through state_->physics.
 */
#include "platform/physics/rigidbody.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/physics/bullet_math.hpp"
#include "platform/physics/bullet_state.hpp"
#include "platform/physics/physics_world.hpp"

namespace manja {

namespace {
constexpr float kMinMass = 1e-6f;
}

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>(*this)) {
    state_->apply_kind(*this);
    state_->refresh_damping(*this);
}

// The physics world lists bodies by plain pointer, so this one must leave the list before state_
// is destroyed.
Rigidbody::~Rigidbody() {
    if (state_->physics) state_->physics->remove_body(*this);
}

void Rigidbody::set_mass(float mass) {
    // Zero and negative masses become 1e-6, since Bullet takes a mass of zero to mean a body that
    // never moves.
    mass_ = std::max(mass, kMinMass);
    state_->refresh_mass(*this);
}

void Rigidbody::set_use_gravity(bool on) {
    if (use_gravity_ == on) return;
    use_gravity_ = on;
    state_->refresh_mass(*this);
    state_->body.activate(true);
}

void Rigidbody::set_is_kinematic(bool on) {
    if (is_kinematic_ == on) return;
    is_kinematic_ = on;
    // The Bullet side switches in the next physics step; the velocities go now, so switching on
    // and off again is the game's way to stop a body.
    clear_velocity();
}

void Rigidbody::set_drag(float drag) {
    drag_ = std::max(drag, 0.0f);
    state_->refresh_damping(*this);
}

void Rigidbody::set_angular_drag(float drag) {
    angular_drag_ = std::max(drag, 0.0f);
    state_->refresh_damping(*this);
}

void Rigidbody::set_freeze_rotation(bool on) {
    if (freeze_rotation_ == on) return;
    freeze_rotation_ = on;
    // Spin the body already has is dropped here; unfreezing later does not bring it back.
    if (on) state_->body.setAngularVelocity(btVector3(0, 0, 0));
    state_->refresh_mass(*this);
}

Vec3 Rigidbody::velocity() const {
    return detail::to_vec3(state_->body.getLinearVelocity());
}

void Rigidbody::set_velocity(Vec3 v) {
    state_->body.setLinearVelocity(detail::to_bt(v));
    state_->body.activate(true);
}

Vec3 Rigidbody::angular_velocity() const {
    return detail::to_vec3(state_->body.getAngularVelocity());
}

void Rigidbody::set_angular_velocity(Vec3 w) {
    state_->body.setAngularVelocity(detail::to_bt(w));
    state_->body.activate(true);
}

void Rigidbody::clear_velocity() {
    state_->body.setLinearVelocity(btVector3(0, 0, 0));
    state_->body.setAngularVelocity(btVector3(0, 0, 0));
    state_->body.clearForces();
}

bool Rigidbody::is_sleeping() const {
    // With group 0 the answer is false, even when Bullet has the body inactive.
    return state_->group != 0 && !state_->body.isActive();
}

void Rigidbody::wake_up() {
    state_->body.activate(true);
}

void Rigidbody::on_enable() {
    if (auto* physics = world().services().find<PhysicsWorld>()) physics->add_body(*this);
}

void Rigidbody::on_disable() {
    if (state_->physics) state_->physics->remove_body(*this);
}

}  // namespace manja
