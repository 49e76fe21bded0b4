#pragma once
// The physics engine of one World: a Bullet world stepped once per fixed step, the registered
// colliders and rigid bodies, and the contact hooks. Creating it adds it to the world as a
// system and as the PhysicsWorld service; destroying it detaches every collider and body and
// takes it out of the world again, so the world may outlive it (never the other way round).
//
// Each physics step, after every component's fixed_update: transforms, centres and sizes go
// into Bullet, the simulation advances by exactly one step, dynamic bodies write back, and
// contacts that began or ended since the previous step are delivered:
//   - a pair with a trigger: on_trigger_enter / on_trigger_exit(other collider) to the
//     components of both objects;
//   - a solid pair with at least one dynamic body: on_collision_enter to both.
// Contacts of a collider that is disabled or destroyed are dropped without an exit.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/system.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/contact_pairs.hpp"
#include "platform/physics/rigidbody.hpp"

class btCollisionObject;

namespace manja {

class Component;
class GameObject;
class World;
namespace detail {
struct BulletWorld;
}

class PhysicsWorld : public System {
  public:
    static inline const Vec3 kDefaultGravity{0, -9.81f, 0};
    // Points closer than this (or overlapping) count as touching.
    static constexpr float kContactDistance = 1e-3f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return world_; }
    Vec3 gravity() const { return gravity_; }
    void set_gravity(Vec3 gravity);

    std::size_t collider_count() const { return colliders_.size(); }
    std::size_t body_count() const { return bodies_.size(); }

    void fixed_step(World& world, double dt) override;

  private:
    friend class Collider;
    friend class Rigidbody;

    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    void add_body(Rigidbody& r);
    void remove_body(Rigidbody& r);
    void attach(Collider& c, Rigidbody& r);
    Rigidbody* registered_body_on(const GameObject& object) const;

    void sync_collider(Collider& c);
    void sync_body(Rigidbody& r);
    void place_body(Rigidbody& r);
    void reshape_body(Rigidbody& r);
    void write_back(Rigidbody& r);
    void collect_contacts();
    void deliver_contacts();
    void deliver(const std::vector<ContactPair>& pairs, std::size_t i, bool enter);
    void send(const std::vector<ContactPair>& pairs, std::size_t i, bool to_first, bool enter);
    bool alive(const ContactPair& p) const;
    // The velocity a collider brought into this step's contacts; fixed shapes bring none.
    static Vec3 contact_velocity(const Collider& c);
    Collider* collider_of(const btCollisionObject* object, int child_index) const;

    World& world_;
    Vec3 gravity_ = kDefaultGravity;
    std::unique_ptr<detail::BulletWorld> bt_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    ContactPairs contacts_;
    std::vector<Component*> receivers_;  // a stable copy of one object's components
};

}  // namespace manja
