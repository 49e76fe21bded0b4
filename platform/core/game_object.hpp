#pragma once
// A scene object: name, tag, active flag, transform and the components that give it behaviour.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace manja {

class World;

class GameObject {
  public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    // The object's own flag; it is effective only when every parent is active too.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    // True once destruction was asked for; the object goes at the end of the frame.
    bool destroy_pending() const { return destroy_pending_; }

    template <class T, class... Args>
    T& add_component(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (c->destroy_pending_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroy_pending_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // Depth first through this object and its children; inactive ones only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (T* t = get_component<T>()) return t;
        for (Transform* c : transform_.children()) {
            if (T* t = c->game_object().get_component_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    T* get_component_in_parent() {
        for (Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->game_object().get_component<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    void on_parent_changed();
    // Recomputes the effective active flag here and below, running the lifecycle hooks.
    void refresh_active();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroy_pending_ = false;
    bool keep_across_loads_ = false;
    bool gone_ = false;  // hooks have run; freed at the end of the frame
};

template <class T>
T* Component::get_component() const {
    return object_->get_component<T>();
}

}  // namespace manja
