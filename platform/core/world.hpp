#pragma once
// The engine instance: every object of the running scenes, the frame loop with its fixed
// physics step, time, timed sequences, scenes, templates, services and app notifications.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/sequence_runner.hpp"
#include "platform/core/services.hpp"
#include "platform/core/signal.hpp"
#include "platform/core/system.hpp"

namespace manja {

using TemplateBuilder = std::function<GameObject&(World&)>;

class World {
  public:
    static constexpr double kFixedStep = 0.02;
    // A slow frame is clamped to this much game time, so the physics never spirals.
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects ------------------------------------------------------------------------------
    GameObject& create(std::string name, Transform* parent = nullptr);
    // Destroys at the end of the frame (or after `delay` game seconds), with all children.
    void destroy(GameObject& object, double delay = 0);
    void destroy(Component& component);
    // Runs the whole lifecycle of everything created inside `fn` once `fn` returns, so scene
    // code can fill in fields before the components wake up.
    void build(const std::function<void()>& fn);

    // Active objects only, like a player could see them.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const;
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Long-lived objects: the root of `object` is kept when scenes change.
    void keep_across_loads(GameObject& object);
    bool kept_across_loads(const GameObject& object) const;

    // First instance wins: claims `slot` for `self`, or destroys the newcomer's object and
    // returns false when another object already holds it.
    template <class T>
    bool claim_single_instance(T*& slot, T& self, bool keep = true);

    // Templates ----------------------------------------------------------------------------
    void register_template(std::string name, TemplateBuilder builder);
    GameObject* instantiate(std::string_view name, Vec3 position = Vec3(0),
                            Quat rotation = Quat(1, 0, 0, 0), Transform* parent = nullptr);

    // Time ---------------------------------------------------------------------------------
    // Game seconds; during a physics step the step's own time.
    double time() const { return in_fixed_step_ ? fixed_time_ : frame_time_; }
    double delta_time() const { return in_fixed_step_ ? kFixedStep : delta_; }
    double fixed_delta_time() const { return kFixedStep; }
    double unscaled_time() const { return real_time_; }
    double unscaled_delta_time() const { return real_delta_; }
    double time_since_scene_load() const { return time() - scene_start_time_; }
    double time_scale() const { return time_scale_; }
    void set_time_scale(double scale) { time_scale_ = scale < 0 ? 0 : scale; }
    std::uint64_t frame_count() const { return frame_; }
    bool in_fixed_step() const { return in_fixed_step_; }
    void set_max_steps_per_frame(int n) { max_steps_ = n < 1 ? 1 : n; }

    // One frame of `real_dt` seconds: starts, physics steps, updates, sequences, late updates,
    // end-of-frame sequences, destruction and scene changes.
    void step_frame(double real_dt);

    // App notifications ---------------------------------------------------------------------
    void application_pause(bool paused);
    void application_quit();
    Signal<bool>& paused_signal() { return paused_; }
    Signal<>& quit_signal() { return quit_; }

    // Parts of the engine -------------------------------------------------------------------
    void add_system(System& system);
    void remove_system(System& system);
    SequenceRunner& sequences() { return sequences_; }
    SceneManager& scenes() { return scenes_; }
    Services& services() { return services_; }
    const Services& services() const { return services_; }
    Random& random() { return random_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    // Lifecycle bookkeeping.
    void register_component(Component& c);
    void sync_component(Component& c);
    void sync_object(GameObject& o);
    void run_pending_starts();
    void destroy_now(GameObject& o);
    void destroy_component_now(Component& c);
    void process_destroy_queue();
    void unload_scene_objects();
    void compact();

    template <class Fn>
    void for_each_live(Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    std::vector<Component*> pending_start_;
    std::vector<GameObject*> pending_sync_;  // objects created inside build()
    int build_depth_ = 0;
    std::vector<GameObject*> destroy_queue_;
    std::vector<Component*> component_destroy_queue_;
    struct DelayedDestroy {
        GameObject* object;
        double at;
    };
    std::vector<DelayedDestroy> delayed_destroys_;
    bool needs_compact_ = false;

    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::vector<System*> systems_;

    double frame_time_ = 0;
    double fixed_time_ = 0;
    std::uint64_t fixed_steps_ = 0;
    double delta_ = 0;
    double real_time_ = 0;
    double real_delta_ = 0;
    double scene_start_time_ = 0;
    double time_scale_ = 1;
    std::uint64_t frame_ = 0;
    bool in_fixed_step_ = false;
    int max_steps_ = 8;

    Signal<bool> paused_;
    Signal<> quit_;
    Services services_;
    Random random_;
    SequenceRunner sequences_{*this};
    SceneManager scenes_{*this};
};

template <class T>
std::vector<T*> World::find_objects_of_type(bool include_inactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (o->destroy_pending_ || (!include_inactive && !o->active_in_hierarchy())) continue;
        for (const auto& c : o->components()) {
            if (c->destroy_pending()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* World::find_object_of_type(bool include_inactive) const {
    for (const auto& o : objects_) {
        if (o->destroy_pending_ || (!include_inactive && !o->active_in_hierarchy())) continue;
        if (T* t = o->get_component<T>()) return t;
    }
    return nullptr;
}

template <class T>
bool World::claim_single_instance(T*& slot, T& self, bool keep) {
    if (slot && slot != &self) {
        destroy(self.game_object());
        return false;
    }
    slot = &self;
    if (keep) keep_across_loads(self.game_object());
    return true;
}

}  // namespace manja
