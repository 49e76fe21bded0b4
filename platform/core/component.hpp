#pragma once
// Behaviour attached to an object. The world calls the hooks below in this order:
//   awake (when created on an active object, or when first activated), on_enable, start (once,
//   before the first update), then every frame update and late_update, every physics step
//   fixed_update and the contact hooks, and at the end on_disable and on_destroy.

#include <functional>
#include <string>

#include "platform/core/sequence.hpp"

namespace manja {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& game_object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, on an object that is active with all its parents.
    bool active_and_enabled() const;
    bool destroy_pending() const { return destroy_pending_; }

    template <class T>
    T* get_component() const;

    // Timed sequences and timers owned by this component.
    SequenceId start_sequence(Sequence sequence);
    void stop_sequence(SequenceId id);
    void stop_all_sequences();
    // Calls `fn` after `delay` game seconds.
    SequenceId invoke(std::function<void()> fn, double delay);
    // Calls `fn` after `delay` game seconds and then every `period` seconds, without drift.
    SequenceId invoke_repeating(std::function<void()> fn, double delay, double period);

    // Lifecycle.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

    // Contacts, delivered in the physics step.
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}

    // App notifications.
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}

  private:
    friend class GameObject;
    friend class World;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enable_notified_ = false;  // on_enable ran and on_disable has not yet
    bool started_ = false;
    bool destroy_pending_ = false;
    bool destroyed_ = false;
    std::size_t list_index_ = 0;  // place in the world's update list
};

}  // namespace manja

// Components are always used together with their objects.
#include "platform/core/game_object.hpp"
