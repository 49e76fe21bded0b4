/*
 * Ties an object's components and active state to the world, passing changes of the active flag
 * down the tree.
 */
#include "platform/core/game_object.hpp"

#include "platform/core/world.hpp"

namespace manja {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
    // The owner must be set before registration, since hooks reach the object and world through
    // it.
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    world_->register_component(c);
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_active();
}

void GameObject::on_parent_changed() {
    refresh_active();
}

void GameObject::refresh_active() {
    const Transform* p = transform_.parent();
    // Reads the parent's cached result, so a parent must be refreshed before its children.
    active_in_hierarchy_ = active_self_ && (!p || p->game_object().active_in_hierarchy_);
    world_->sync_object(*this);
    // Hooks may reshape the tree; walk a copy.
    const auto children = transform_.children();
    for (Transform* c : children) c->game_object().refresh_active();
}

}  // namespace manja
