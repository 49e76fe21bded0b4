/*
 * Mirrors enabled colliders and bodies into a Bullet world and turns its results back into
 * transforms and contact hooks. Adding a component only registers it and marks what must be built;
 * fixed_step does the rest in a set order. Colliders are synced first and mark their bodies dirty,
 * bodies are then reshaped and placed, Bullet steps once, bodies are written back, and contacts
 * are gathered and delivered last. Both sides meet in each component's state_, whose slot, group
 * and placement tell where it stands in the lists and in Bullet.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/physics/bullet_math.hpp"
#include "platform/physics/bullet_state.hpp"

namespace manja {

namespace {

using detail::Placement;

// A box thinner than this in any direction has no volume and touches nothing.
constexpr float kMinHalfExtent = 1e-6f;

// Removes in constant time by moving the last element into the gap and telling it its new slot, so
// the order of the list is not kept. The list must not be empty; removing the last element just
// assigns it to itself before the pop.
template <class T>
void swap_remove(std::vector<T*>& list, std::size_t slot, auto&& set_slot) {
    list[slot] = list.back();
    set_slot(*list[slot], slot);
    list.pop_back();
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), bt_(std::make_unique<detail::BulletWorld>()) {
    bt_->world.setGravity(detail::to_bt(gravity_));
    world_.add_system(*this);
    world_.services().provide<PhysicsWorld>(this);
    // Components enabled before the physics world existed join now.
    for (const auto& object : world_.objects()) {
        // The order of components on an object does not matter: add_body picks up colliders
        // already registered, and add_collider looks for a body already registered.
        for (const auto& c : object->components()) {
            if (!c->active_and_enabled()) continue;
            if (auto* body = dynamic_cast<Rigidbody*>(c.get())) add_body(*body);
            if (auto* collider = dynamic_cast<Collider*>(c.get())) add_collider(*collider);
        }
    }
}

// Bodies go before colliders: remove_body detaches all its colliders at once, so removing them
// afterwards need not rebuild a body's shape for each one. Both loops take from the back until the
// list is empty.
PhysicsWorld::~PhysicsWorld() {
    contacts_.clear();
    while (!bodies_.empty()) remove_body(*bodies_.back());
    while (!colliders_.empty()) remove_collider(*colliders_.back());
    world_.remove_system(*this);
    // Another physics world may have taken over the service since, and its entry must stay.
    if (world_.services().find<PhysicsWorld>() == this) {
        world_.services().provide<PhysicsWorld>(nullptr);
    }
}

void PhysicsWorld::set_gravity(Vec3 gravity) {
    gravity_ = gravity;
    bt_->world.setGravity(detail::to_bt(gravity));
    // Bodies ignore the Bullet world's own gravity, so each one gets a copy, which refresh_mass
    // applies if the body uses gravity. Sleeping bodies are woken, or they would hang still under
    // the new pull.
    for (Rigidbody* r : bodies_) {
        r->state_->gravity = detail::to_bt(gravity);
        r->state_->refresh_mass(*r);
        r->state_->body.activate(true);
    }
}

// Registration ----------------------------------------------------------------------------

void PhysicsWorld::add_collider(Collider& c) {
    detail::ColliderState& s = *c.state_;
    // Adding twice is harmless, and a collider still held by another physics world leaves that one
    // first, since it has room for only one slot and one owner.
    if (s.physics == this) return;
    if (s.physics) s.physics->remove_collider(c);
    s.physics = this;
    s.slot = colliders_.size();
    s.placement = Placement::None;
    s.group = 0;
    colliders_.push_back(&c);
    if (Rigidbody* body = registered_body_on(c.game_object())) attach(c, *body);
}

// Takes effect at once, even between steps, because the collider may be freed right after. Its own
// Bullet object goes first, then its box in a body, then its contact pairs, and its place in the
// list last.
void PhysicsWorld::remove_collider(Collider& c) {
    detail::ColliderState& s = *c.state_;
    if (s.physics != this) return;
    if (s.group != 0) {
        bt_->world.removeCollisionObject(&s.object);
        s.group = 0;
    }
    if (Rigidbody* body = s.body) {
        detail::BodyState& bs = *body->state_;
        // Must come before reshape_body, which refills the shape from the attached list.
        std::erase(bs.attached, &c);
        s.body = nullptr;
        // The compound must not keep a shape that may be freed before the next step.
        if (s.placement == Placement::Child) {
            s.placement = Placement::None;
            reshape_body(*body);
        }
    }
    s.placement = Placement::None;
    contacts_.forget(c);
    swap_remove(colliders_, s.slot,
                [](Collider& moved, std::size_t slot) { moved.state_->slot = slot; });
    s.physics = nullptr;
}

void PhysicsWorld::add_body(Rigidbody& r) {
    detail::BodyState& s = *r.state_;
    if (s.physics == this) return;
    if (s.physics) s.physics->remove_body(r);
    s.physics = this;
    s.slot = bodies_.size();
    s.group = 0;
    // Makes the next sync_body take the object's transform as a fresh placement, whatever the body
    // remembers from an earlier registration.
    s.placed = false;
    s.structure_dirty = true;
    s.gravity = detail::to_bt(gravity_);
    bodies_.push_back(&r);
    for (const auto& comp : r.game_object().components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        // Colliders that already belong to a body are left with it.
        if (c && c->state_->physics == this && !c->state_->body) attach(*c, r);
    }
}

void PhysicsWorld::remove_body(Rigidbody& r) {
    detail::BodyState& s = *r.state_;
    if (s.physics != this) return;
    if (s.group != 0) {
        bt_->world.removeRigidBody(&s.body);
        s.group = 0;
    }
    // Its colliders stay, as fixed shapes from the next step on.
    for (Collider* c : s.attached) {
        c->state_->body = nullptr;
        if (c->state_->placement == Placement::Child) c->state_->placement = Placement::None;
    }
    s.attached.clear();
    // With no attached colliders left this falls back to the empty compound, so the body no longer
    // points at a box owned by a collider, which might be destroyed before the body is.
    s.rebuild_shape();
    swap_remove(bodies_, s.slot,
                [](Rigidbody& moved, std::size_t slot) { moved.state_->slot = slot; });
    s.physics = nullptr;
}

void PhysicsWorld::attach(Collider& c, Rigidbody& r) {
    c.state_->body = &r;
    r.state_->attached.push_back(&c);
    // The shape is not rebuilt here but in the next sync_body, so attaching several colliders
    // costs one rebuild.
    r.state_->structure_dirty = true;
}

Rigidbody* PhysicsWorld::registered_body_on(const GameObject& object) const {
    for (const auto& comp : object.components()) {
        auto* body = dynamic_cast<Rigidbody*>(comp.get());
        if (body && body->state_->physics == this) return body;
    }
    return nullptr;
}

// The step --------------------------------------------------------------------------------

void PhysicsWorld::fixed_step(World& /*world*/, double dt) {
    // Colliders must come first, as they set the dirty flags that sync_body reads and clears.
    for (Collider* c : colliders_) sync_collider(*c);
    for (Rigidbody* r : bodies_) sync_body(*r);
    // Exactly one step of exactly dt: the engine's own fixed step.
    const auto step = static_cast<btScalar>(dt);
    bt_->world.stepSimulation(step, 0, step);
    // Transforms are written before the hooks run, so hooks see where the objects ended up after
    // the step.
    for (Rigidbody* r : bodies_) write_back(*r);
    collect_contacts();
    deliver_contacts();
}

void PhysicsWorld::sync_collider(Collider& c) {
    detail::ColliderState& s = *c.state_;
    const Transform& t = c.transform();
    const Vec3 scale = t.lossy_scale();
    // The absolute value keeps mirrored objects valid: size (1, 2, 1) under scale (-2, 1, 1) gives
    // half extents (1, 1, 0.5).
    const Vec3 half = glm::abs(c.local_size() * scale) * 0.5f;
    const Vec3 offset = c.local_center() * scale;
    const bool volume =
        half.x >= kMinHalfExtent && half.y >= kMinHalfExtent && half.z >= kMinHalfExtent;
    // A flat box leaves the Bullet shape as it was, but its half size is still stored below, so it
    // differs and is set again once the box regains volume.
    if (volume && half != s.half) s.set_half_extents(half);

    if (s.body && !c.is_trigger()) {
        // One of the boxes of its body.
        if (s.group != 0) {
            bt_->world.removeCollisionObject(&s.object);
            s.group = 0;
        }
        detail::BodyState& bs = *s.body->state_;
        // A box that joins, gains or loses volume, or shifts its offset changes what the compound
        // holds and needs a rebuild. A mere change of size is cheaper: the box was already resized
        // in place and only bounds and mass need refreshing.
        if (s.placement != Placement::Child || volume != s.has_volume ||
            (volume && offset != s.offset)) {
            bs.structure_dirty = true;
        } else if (volume && half != s.half) {
            bs.shape_dirty = true;
        }
        s.placement = Placement::Child;
    } else {
        // Reached when a box of a body becomes a trigger: the body must drop it from its shape,
        // and the collider goes on with its own Bullet object.
        if (s.placement == Placement::Child && s.body) s.body->state_->structure_dirty = true;
        s.placement = Placement::Own;
        const int group = !volume          ? 0
                          : c.is_trigger() ? detail::kTriggerGroup
                                           : detail::kStaticGroup;
        // Bullet takes the filter group when an object is added, so a switch between solid and
        // trigger means removing and adding it again. Group 0 stands for a box without volume,
        // which stays out of the Bullet world.
        if (group != s.group) {
            if (s.group != 0) bt_->world.removeCollisionObject(&s.object);
            if (group != 0) {
                int flags = btCollisionObject::CF_STATIC_OBJECT;
                if (group == detail::kTriggerGroup)
                    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                s.object.setCollisionFlags(flags);
                bt_->world.addCollisionObject(&s.object, group, detail::mask_for(group));
            }
            s.group = group;
        }
        if (group != 0) {
            // Set on every step, whether or not anything moved; this is how shapes without a body,
            // and triggers, follow their object.
            s.object.setWorldTransform(btTransform(
                detail::to_bt(t.rotation()), detail::to_bt(t.transform_point(c.local_center()))));
        }
    }
    // Stored last, since the comparisons above need the values of the previous sync.
    s.has_volume = volume;
    s.half = half;
    s.offset = offset;
}

void PhysicsWorld::place_body(Rigidbody& r) {
    detail::BodyState& s = *r.state_;
    const int group = r.is_kinematic() ? detail::kKinematicGroup : detail::kDynamicGroup;
    if (group == s.group) return;
    // Bullet sorts bodies into static, kinematic and dynamic when they are added.
    if (s.group != 0) bt_->world.removeRigidBody(&s.body);
    // Flags, mass and activation are changed while the body is out of the Bullet world, so that it
    // is filed under its new kind when added.
    s.apply_kind(r);
    bt_->world.addRigidBody(&s.body, group, detail::mask_for(group));
    s.group = group;
}

void PhysicsWorld::reshape_body(Rigidbody& r) {
    detail::BodyState& s = *r.state_;
    // The rebuild comes first in the condition, so it also runs for a body that is not in the
    // Bullet world yet; only the removal and adding are skipped then.
    if (s.rebuild_shape() && s.group != 0) {
        // Contact algorithms are chosen per kind of shape when a pair is made.
        bt_->world.removeRigidBody(&s.body);
        bt_->world.addRigidBody(&s.body, s.group, detail::mask_for(s.group));
    }
    // Inertia depends on the shape, so it is worked out again even when the shape object stayed
    // the same.
    s.refresh_mass(r);
}

void PhysicsWorld::sync_body(Rigidbody& r) {
    detail::BodyState& s = *r.state_;
    // Shape first: a body that is not yet in the Bullet world then joins it only once.
    if (s.structure_dirty) {
        reshape_body(r);
    } else if (s.shape_dirty) {
        s.resize_shape();
        s.refresh_mass(r);
    }
    place_body(r);

    const Transform& t = r.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // The last pose is the one write_back stored, so a body moved only by the simulation does not
    // count as moved and is not reset.
    const bool moved = !s.placed || position != s.last_position || rotation != s.last_rotation;
    if (r.is_kinematic() || moved) {
        const btTransform place(detail::to_bt(rotation), detail::to_bt(position));
        s.body.setWorldTransform(place);
        if (!r.is_kinematic()) {
            // Moved by game code: the body jumps there and keeps its velocity.
            s.body.setInterpolationWorldTransform(place);
            s.body.activate(true);
        } else if (!s.placed) {
            // Bullet derives a kinematic body's velocity from the way between this transform and
            // the current one. Setting both on first placement gives zero; otherwise an object
            // first placed at x = 30 would seem to have raced there from the origin in one step.
            // Later moves leave it alone, so they do yield a velocity.
            s.body.setInterpolationWorldTransform(place);
        }
        s.placed = true;
        s.last_position = position;
        s.last_rotation = rotation;
    }
    // Saved for contact_velocity, which needs the speed at impact.
    s.velocity_before_step = detail::to_vec3(s.body.getLinearVelocity());
}

void PhysicsWorld::write_back(Rigidbody& r) {
    detail::BodyState& s = *r.state_;
    // Kinematic bodies are driven by their transform and not the other way round, and a sleeping
    // body has nothing new to report.
    if (s.group != detail::kDynamicGroup || !s.body.isActive()) return;
    const btTransform& w = s.body.getWorldTransform();
    Transform& t = r.transform();
    t.set_position(detail::to_vec3(w.getOrigin()));
    t.set_rotation(detail::to_quat(w.getRotation()));
    // Read back, so that the comparison next step sees only what game code changes.
    s.last_position = t.position();
    s.last_rotation = t.rotation();
}

// Contacts --------------------------------------------------------------------------------

Collider* PhysicsWorld::collider_of(const btCollisionObject* object, int child_index) const {
    switch (static_cast<detail::Owner>(object->getUserIndex())) {
        case detail::Owner::Collider:
            return static_cast<Collider*>(object->getUserPointer());
        case detail::Owner::Body: {
            const auto& children =
                static_cast<Rigidbody*>(object->getUserPointer())->state_->children;
            if (children.empty()) return nullptr;
            const auto i = static_cast<std::size_t>(child_index);
            // Boxes enter the compound in the order of this list, so the child index finds the
            // collider. A lone box used as the shape itself has no child index to rely on, and
            // then the only entry is the answer.
            return child_index >= 0 && i < children.size() ? children[i] : children.front();
        }
    }
    return nullptr;
}

Vec3 PhysicsWorld::contact_velocity(const Collider& c) {
    const Rigidbody* body = c.attached_rigidbody();
    if (!body) return Vec3(0);
    // A dynamic body's velocity after the step already answers the contact.
    return body->is_kinematic() ? body->velocity() : body->state_->velocity_before_step;
}

void PhysicsWorld::collect_contacts() {
    contacts_.begin_step();
    btCollisionDispatcher& dispatcher = bt_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        // A manifold can hold several points of one pair; remembering the last pair skips most
        // repeats cheaply, and finish_step removes what is left.
        const Collider* last_a = nullptr;
        const Collider* last_b = nullptr;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            // Bullet also keeps points whose surfaces are still slightly apart, which must not all
            // count as touching.
            if (point.getDistance() > kContactDistance) continue;
            Collider* a = collider_of(manifold->getBody0(), point.m_index0);
            Collider* b = collider_of(manifold->getBody1(), point.m_index1);
            if (!a || !b || (a == last_a && b == last_b)) continue;
            last_a = a;
            last_b = b;
            // The colliders of one object (a kite and the trigger around it) never meet.
            if (&a->game_object() == &b->game_object()) continue;
            const bool trigger = a->is_trigger() || b->is_trigger();
            if (!trigger) {
                // Solid contacts matter only where something is simulated.
                const Rigidbody* ra = a->attached_rigidbody();
                const Rigidbody* rb = b->attached_rigidbody();
                // At least one side must have a body that is not kinematic: a kite hitting the
                // ground counts, a kinematic platform sliding through a wall does not.
                if (!(ra && !ra->is_kinematic()) && !(rb && !rb->is_kinematic())) continue;
            }
            const Vec3 where =
                detail::to_vec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Trigger hooks get only the other collider, so no velocity is worked out for them.
            contacts_.add(*a, *b, trigger, where, trigger ? Vec3(0) : contact_velocity(*a),
                          trigger ? Vec3(0) : contact_velocity(*b));
        }
    }
    contacts_.finish_step();
}

bool PhysicsWorld::alive(const ContactPair& p) const {
    const auto usable = [](const Collider* c) {
        return c->active_and_enabled() && !c->game_object().destroy_pending();
    };
    // The null check must come first, since forget empties the pointers of dead pairs.
    return p.live() && usable(p.first) && usable(p.second);
}

void PhysicsWorld::deliver_contacts() {
    // Hooks may disable or destroy colliders: that only marks pairs dead, never resizes these.
    const std::vector<ContactPair>& started = contacts_.started();
    for (std::size_t i = 0; i < started.size(); ++i) deliver(started, i, true);
    const std::vector<ContactPair>& ended = contacts_.ended();
    for (std::size_t i = 0; i < ended.size(); ++i) {
        // Solid contacts report only their beginning, so ended ones are passed over.
        if (ended[i].trigger) deliver(ended, i, false);
    }
}

void PhysicsWorld::deliver(const std::vector<ContactPair>& pairs, std::size_t i, bool enter) {
    // Each side checks the pair anew, so if a hook on the first object ends it, the second object
    // is not told.
    send(pairs, i, true, enter);
    send(pairs, i, false, enter);
}

void PhysicsWorld::send(const std::vector<ContactPair>& pairs, std::size_t i, bool to_first,
                        bool enter) {
    if (!alive(pairs[i])) return;
    const Collider& self = to_first ? *pairs[i].first : *pairs[i].second;
    receivers_.clear();
    // Hooks may add components to this object, so the loop runs over a copy of the list. The
    // buffer is a member to reuse its memory.
    for (const auto& c : self.game_object().components()) receivers_.push_back(c.get());
    for (Component* receiver : receivers_) {
        const ContactPair& p = pairs[i];
        // Checked before every receiver, because the previous hook may have disabled or destroyed
        // either side.
        if (!alive(p)) return;
        if (!receiver->active_and_enabled()) continue;
        Collider& other = to_first ? *p.second : *p.first;
        if (p.trigger) {
            if (enter) {
                receiver->on_trigger_enter(other);
            } else {
                receiver->on_trigger_exit(other);
            }
        } else if (enter) {
            const Vec3 own_velocity = to_first ? p.first_velocity : p.second_velocity;
            const Vec3 other_velocity = to_first ? p.second_velocity : p.first_velocity;
            // A body falling at (0, -5, 0) onto fixed ground receives (0, -5, 0), while the
            // ground's components receive (0, 5, 0).
            receiver->on_collision_enter(Collision{&other, p.point, own_velocity - other_velocity});
        }
    }
}

}  // namespace manja
