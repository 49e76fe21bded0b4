#include "platform/physics/bullet_state.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/physics/bullet_math.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace manja::detail {

namespace {

// Bullet's usual margin is 0.04, more than half the thickness of a string; a margin above the
// half extent would turn the box inside out.
constexpr float kMaxMargin = 0.04f;
constexpr float kMarginShare = 0.2f;

// Bullet damps by (1 - d)^dt; the game's drag divides velocity by (1 + drag * dt) per step.
btScalar to_damping(float drag) {
    if (!(drag > 0)) return 0;
    const double step = World::kFixedStep;
    return static_cast<btScalar>(1.0 - std::pow(1.0 + drag * step, -1.0 / step));
}

}  // namespace

ColliderState::ColliderState(Collider& owner) {
    object.setCollisionShape(&box);
    object.setUserPointer(&owner);
    object.setUserIndex(static_cast<int>(Owner::Collider));
    // Fixed shapes must stay awake: two of them crossing (strings) is still a contact.
    object.forceActivationState(DISABLE_DEACTIVATION);
}

void ColliderState::set_half_extents(Vec3 h) {
    const float margin = std::min(kMaxMargin, kMarginShare * std::min({h.x, h.y, h.z}));
    box.setMargin(margin);
    box.setImplicitShapeDimensions(to_bt(h - Vec3(margin)));
}

BodyState::BodyState(Rigidbody& owner) : body(1, nullptr, &compound) {
    body.setUserPointer(&owner);
    body.setUserIndex(static_cast<int>(Owner::Body));
    // Gravity is the component's business, never the Bullet world's.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet's defaults would put a slowly drifting body to sleep.
    body.setSleepingThresholds(0.1f, 0.1f);
}

void BodyState::refresh_mass(const Rigidbody& r) {
    if (r.is_kinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Zero mass marks the body static; kinematic bodies must stay in the moving list.
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        if (!children.empty()) body.getCollisionShape()->calculateLocalInertia(r.mass(), inertia);
        body.setMassProps(r.mass(), inertia);
    }
    body.updateInertiaTensor();
    refresh_ccd();
    const btScalar turn = r.freeze_rotation() ? 0 : 1;
    body.setAngularFactor(turn);
    // Bullet keeps gravity as a force, so it follows every mass change.
    body.setGravity(r.use_gravity() ? gravity : btVector3(0, 0, 0));
}

void BodyState::refresh_ccd() {
    // A body that moves more than its own thickness in one step is swept, so that a falling
    // kite meets a thin ground instead of passing through it.
    btScalar radius = 0;
    if (!children.empty()) {
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * btScalar(0.5);
        radius = std::min({half.x(), half.y(), half.z()});
    }
    body.setCcdMotionThreshold(radius);
    body.setCcdSweptSphereRadius(radius * btScalar(0.5));
}

void BodyState::refresh_damping(const Rigidbody& r) {
    body.setDamping(to_damping(r.drag()), to_damping(r.angular_drag()));
}

void BodyState::apply_kind(const Rigidbody& r) {
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.is_kinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    refresh_mass(r);
    if (r.is_kinematic()) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // A kinematic body's velocity is measured from here.
    body.setInterpolationWorldTransform(body.getWorldTransform());
}

bool BodyState::rebuild_shape() {
    const btCollisionShape* before = body.getCollisionShape();
    for (int i = compound.getNumChildShapes() - 1; i >= 0; --i) compound.removeChildShapeByIndex(i);
    children.clear();
    for (Collider* c : attached) {
        const ColliderState& cs = *c->state_;
        if (cs.placement == Placement::Child && cs.has_volume) children.push_back(c);
    }
    btCollisionShape* shape = &compound;
    if (children.size() == 1 && children.front()->state_->offset == Vec3(0)) {
        // Bullet sweeps only convex shapes against tunnelling, so a lone box is used as it is.
        shape = &children.front()->state_->box;
    } else {
        for (Collider* c : children) {
            ColliderState& cs = *c->state_;
            compound.addChildShape(btTransform(btQuaternion::getIdentity(), to_bt(cs.offset)),
                                   &cs.box);
        }
        compound.recalculateLocalAabb();
    }
    body.setCollisionShape(shape);
    structure_dirty = false;
    shape_dirty = false;
    return shape != before;
}

void BodyState::resize_shape() {
    if (body.getCollisionShape() == &compound) compound.recalculateLocalAabb();
    shape_dirty = false;
}

}  // namespace manja::detail
