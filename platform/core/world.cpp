/*
 * Owns the game objects and takes their components through awake, enable, start, frame updates and
 * destruction. A new component is brought up to date by sync_component, at once or when the
 * outermost build ends, and its start waits in pending_start_ for step_frame. Requested
 * destruction is queued and carried out near the end of the frame, leaving null component slots
 * and objects marked gone_. Their memory stays until compact, so raw pointers in queues can still
 * be checked for destroyed_ or gone_.
 */
#include "platform/core/world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"

namespace manja {

World::World() = default;

World::~World() {
    // Let every component see its on_disable and on_destroy, children before parents.
    // Hooks may create objects; walk by index.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.gone_ && !o.transform().parent()) destroy_now(o);
    }
    sequences_.clear();
    objects_.clear();
}

// Objects ----------------------------------------------------------------------------------

GameObject& World::create(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
        // Under an inactive parent the new object starts inactive, so its components get no awake
        // until that changes.
        o.active_in_hierarchy_ = parent->game_object().active_in_hierarchy_;
    }
    if (build_depth_ > 0) pending_sync_.push_back(&o);
    return o;
}

void World::build(const std::function<void()>& fn) {
    ++build_depth_;
    fn();
    if (--build_depth_ > 0) return;
    // Everything built wakes up in creation order.
    for (std::size_t i = 0; i < pending_sync_.size(); ++i) {
        GameObject* o = pending_sync_[i];
        if (!o->gone_) sync_object(*o);
    }
    pending_sync_.clear();
}

void World::register_component(Component& c) {
    c.list_index_ = components_.size();
    components_.push_back(&c);
    if (build_depth_ > 0) return;  // woken up when the build ends
    sync_component(c);
}

void World::sync_object(GameObject& o) {
    if (build_depth_ > 0) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) sync_component(*o.components_[i]);
}

// Compares the wanted state with the flags of hooks already run and calls only what is due, so a
// repeated call repeats no hook. Each flag is set before its hook, which keeps a hook that
// re-enters here from running twice.
void World::sync_component(Component& c) {
    if (c.destroyed_ || build_depth_ > 0) return;
    GameObject& o = *c.object_;
    if (o.active_in_hierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // With an active object but enabled_ false, awake has run above, yet on_enable and start wait
    // until the component is enabled.
    const bool want = o.active_in_hierarchy_ && c.enabled_ && !c.destroy_pending_ && !c.destroyed_;
    if (want && !c.enable_notified_) {
        c.enable_notified_ = true;
        c.on_enable();
        if (!c.started_) pending_start_.push_back(&c);
    } else if (!want && c.enable_notified_) {
        c.enable_notified_ = false;
        c.on_disable();
    }
    // Sequences end with their object's activity, not with the component's enabled flag.
    if (!o.active_in_hierarchy_ || c.destroy_pending_) sequences_.stop_all(c);
}

void World::run_pending_starts() {
    while (!pending_start_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pending_start_);
        for (Component* c : batch) {
            // A component disabled before its start is dropped here and queued again on its next
            // enable. Toggling it can queue it twice; started_ stops the second call.
            if (c->destroyed_ || c->started_ || !c->enable_notified_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

GameObject* World::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroy_pending_ && !o->gone_ && o->active_in_hierarchy_ && o->name_ == name) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->destroy_pending_ && !o->gone_ && o->active_in_hierarchy_ && o->tag_ == tag) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroy_pending_ && !o->gone_ && o->active_in_hierarchy_ && o->tag_ == tag) {
            out.push_back(o.get());
        }
    }
    return out;
}

void World::keep_across_loads(GameObject& object) {
    // Only the root carries the flag, because unload_scene_objects tests roots alone and destroys
    // their subtrees.
    object.transform().root().game_object().keep_across_loads_ = true;
}

bool World::kept_across_loads(const GameObject& object) const {
    const Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    return t->game_object().keep_across_loads_;
}

void World::destroy(GameObject& object, double delay) {
    if (object.destroy_pending_ || object.gone_) return;
    // The object stays findable and live until the time comes: with time() at 10 and a delay of 2,
    // it is handed back to destroy once time() reaches 12.
    if (delay > 0) {
        delayed_destroys_.push_back({&object, time() + delay});
        return;
    }
    // Mark the whole subtree so lookups stop finding it at once.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroy_pending_ = true;
        for (Transform* c : o->transform_.children()) stack.push_back(&c->game_object());
    }
    destroy_queue_.push_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroy_pending_ || component.destroyed_) return;
    component.destroy_pending_ = true;
    component_destroy_queue_.push_back(&component);
}

void World::destroy_component_now(Component& c) {
    if (c.destroyed_) return;
    c.destroy_pending_ = true;
    // Disable comes before destroy, and a component that never awoke gets no on_destroy.
    if (c.enable_notified_) {
        c.enable_notified_ = false;
        c.on_disable();
    }
    if (c.awoken_) c.on_destroy();
    sequences_.stop_all(c);
    c.destroyed_ = true;
    std::erase(pending_start_, &c);
    // Nulling the slot keeps other indices valid for for_each_live and list_index_ until compact.
    components_[c.list_index_] = nullptr;
    needs_compact_ = true;
}

void World::destroy_now(GameObject& o) {
    if (o.gone_) return;
    o.destroy_pending_ = true;
    // A copy, because each child detaches itself from this object while being destroyed.
    const auto children = o.transform_.children();
    for (Transform* c : children) destroy_now(c->game_object());
    for (auto& c : o.components_) destroy_component_now(*c);
    o.transform_.detach_from_parent();
    o.gone_ = true;
    needs_compact_ = true;
}

void World::process_destroy_queue() {
    for (std::size_t i = 0; i < delayed_destroys_.size();) {
        // The small tolerance absorbs rounding in the summed frame time. Erasing moves the next
        // entry into slot i, so i advances only when nothing was removed.
        if (time() + 1e-9 >= delayed_destroys_[i].at) {
            GameObject* o = delayed_destroys_[i].object;
            delayed_destroys_.erase(delayed_destroys_.begin() + static_cast<std::ptrdiff_t>(i));
            if (!o->gone_) destroy(*o);
        } else {
            ++i;
        }
    }
    // on_destroy hooks may destroy more; keep going until nothing is left.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(component_destroy_queue_);
        for (Component* c : comps) destroy_component_now(*c);
        std::vector<GameObject*> objs;
        objs.swap(destroy_queue_);
        for (GameObject* o : objs) destroy_now(*o);
    }
}

void World::unload_scene_objects() {
    // Roots are gathered first, since destroy hooks may add to objects_ while it would be walked.
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (!o->gone_ && !o->transform_.parent() && !o->keep_across_loads_)
            roots.push_back(o.get());
    }
    for (GameObject* o : roots) destroy_now(*o);
    std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return d.object->gone_; });
    compact();
}

void World::compact() {
    if (!needs_compact_) return;
    needs_compact_ = false;
    // The lists of raw pointers are filtered before objects_, because their tests read gone_ from
    // objects that the last line frees.
    std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return d.object->gone_; });
    std::erase_if(destroy_queue_, [](GameObject* o) { return o->gone_; });
    std::erase_if(pending_sync_, [](GameObject* o) { return o->gone_; });
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->list_index_ = i;
    std::erase_if(objects_, [](const auto& o) { return o->gone_; });
}

// Templates --------------------------------------------------------------------------------

void World::register_template(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

GameObject* World::instantiate(std::string_view name, Vec3 position, Quat rotation,
                               Transform* parent) {
    const auto it = templates_.find(name);
    if (it == templates_.end()) {
        log::error("no template named " + std::string(name));
        return nullptr;
    }
    GameObject* made = nullptr;
    // A copy keeps the builder alive if it registers a template under its own name while running.
    const TemplateBuilder builder = it->second;
    // Wrapped in build so that awake already sees the parent, position and rotation.
    build([&] {
        made = &builder(*this);
        if (parent) made->transform().set_parent(parent, false);
        made->transform().set_position(position);
        made->transform().set_rotation(rotation);
    });
    return made;
}

// Frame loop -------------------------------------------------------------------------------

template <class Fn>
void World::for_each_live(Fn&& fn) {
    // Components added during the pass wait for the next one.
    const std::size_t n = components_.size();
    // The pass tests live state just before each call, so a component disabled or destroyed by an
    // earlier one is skipped.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enable_notified_ && !c->destroy_pending_) fn(*c);
    }
}

void World::step_frame(double real_dt) {
    // The negated test also turns NaN into 0.
    if (!(real_dt >= 0)) real_dt = 0;
    ++frame_;
    real_delta_ = real_dt;
    real_time_ += real_dt;
    // A 1 s frame at scale 1 adds only a third of a second of game time, while real_time_ gains
    // the whole second.
    delta_ = std::min(real_dt, kMaxFrameDelta) * time_scale_;
    frame_time_ += delta_;

    for (System* s : systems_) s->begin_frame(*this);
    run_pending_starts();

    int steps = 0;
    // Runs physics up to the frame time: from 0 with frame_time_ at 0.05, steps end at 0.02 and
    // 0.04, and 0.01 carries over.
    while (fixed_time_ + kFixedStep <= frame_time_ + 1e-9) {
        if (steps == max_steps_) {
            // Too far behind: drop the backlog rather than fall further behind.
            fixed_steps_ = static_cast<std::uint64_t>(std::floor(frame_time_ / kFixedStep + 1e-9));
            fixed_time_ = static_cast<double>(fixed_steps_) * kFixedStep;
            break;
        }
        ++fixed_steps_;
        // Multiplying the count avoids the rounding drift of adding the step over and over.
        fixed_time_ = static_cast<double>(fixed_steps_) * kFixedStep;
        // While set, time() and delta_time() report the step's values; it is cleared before
        // after_fixed_step.
        in_fixed_step_ = true;
        for_each_live([](Component& c) { c.fixed_update(); });
        for (System* s : systems_) s->fixed_step(*this, kFixedStep);
        in_fixed_step_ = false;
        for (System* s : systems_) s->after_fixed_step(*this);
        ++steps;
    }

    run_pending_starts();
    for_each_live([](Component& c) { c.update(); });
    sequences_.resume_after_update();
    for_each_live([](Component& c) { c.late_update(); });
    sequences_.resume_end_of_frame();
    for (System* s : systems_) s->end_frame(*this);

    process_destroy_queue();
    scenes_.end_of_frame();
    compact();
}

void World::application_pause(bool paused) {
    // Components hear of it before the signal's listeners; ones not yet started or disabled are
    // skipped.
    for_each_live([paused](Component& c) { c.on_application_pause(paused); });
    paused_.emit(paused);
}

void World::application_quit() {
    for_each_live([](Component& c) { c.on_application_quit(); });
    quit_.emit();
}

void World::add_system(System& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void World::remove_system(System& system) {
    std::erase(systems_, &system);
}

}  // namespace manja
