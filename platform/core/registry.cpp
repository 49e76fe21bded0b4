/*
 * Looks up operations and fields by name, finds the component they apply to and runs the stored
 * function on it. Per-instance entries go through resolve, while class-wide ones run with a null
 * component and so need no object in the world. Failed lookups and conversions come back as text
 * in the Result, with ok left false.
 */
#include "platform/core/registry.hpp"

namespace manja {

Registry& Registry::global() {
    static Registry registry;
    return registry;
}

// With a target, only that object is searched and there is no fallback to the world. Without one,
// the first entry of the class's list is used. A null return comes with error filled in, which
// callers pass on as it is.
Component* Registry::resolve(World& world, std::string_view name, GameObject* target,
                             std::string& error) const {
    const std::string cls = class_part(name);
    const auto it = classes_.find(cls);
    if (it == classes_.end()) {
        error = "unknown class " + cls;
        return nullptr;
    }
    if (target) {
        Component* c = it->second.on_object(*target);
        if (!c) error = "no " + cls + " on " + target->name();
        return c;
    }
    const auto all = it->second.all(world);
    if (all.empty()) {
        error = "no active " + cls;
        return nullptr;
    }
    return all.front();
}

Registry::Result Registry::call(World& world, std::string_view name, std::span<const Value> args,
                                GameObject* target) const {
    Result r;
    const auto it = operations_.find(name);
    if (it == operations_.end()) {
        r.error = "unknown operation " + std::string(name);
        return r;
    }
    Component* c = nullptr;
    if (it->second.per_instance) {
        c = resolve(world, name, target, r.error);
        if (!c) return r;
    }
    r.ok = it->second.run(c, args, r.error);
    // The stored function doesn't know its own name, so it is put in front here, as in
    // "Class.Operation: expects 1 argument(s), got 2".
    if (!r.ok) r.error = std::string(name) + ": " + r.error;
    return r;
}

// The component is used as given, without resolve, so it must be of the class the operation was
// registered for: the stored function casts to that class with no check. Errors from the function
// are not prefixed with the name here.
Registry::Result Registry::call_on(Component& component, std::string_view name,
                                   std::span<const Value> args) const {
    Result r;
    const auto it = operations_.find(name);
    if (it == operations_.end()) {
        r.error = "unknown operation " + std::string(name);
        return r;
    }
    r.ok = it->second.run(&component, args, r.error);
    return r;
}

Registry::Result Registry::get(World& world, std::string_view name, GameObject* target) const {
    Result r;
    const auto it = fields_.find(name);
    if (it == fields_.end()) {
        r.error = "unknown field " + std::string(name);
        return r;
    }
    Component* c = nullptr;
    if (it->second.per_instance) {
        c = resolve(world, name, target, r.error);
        if (!c) return r;
    }
    r.value = it->second.get(c);
    r.ok = true;
    return r;
}

Registry::Result Registry::set(World& world, std::string_view name, const Value& value,
                               GameObject* target) const {
    Result r;
    const auto it = fields_.find(name);
    if (it == fields_.end()) {
        r.error = "unknown field " + std::string(name);
        return r;
    }
    // Computed fields are stored with an empty setter. Testing for it before resolve means a
    // read-only field reports that even when no instance exists.
    if (!it->second.set) {
        r.error = std::string(name) + " is read-only";
        return r;
    }
    Component* c = nullptr;
    if (it->second.per_instance) {
        c = resolve(world, name, target, r.error);
        if (!c) return r;
    }
    r.ok = it->second.set(c, value);
    if (!r.ok) r.error = "bad value for " + std::string(name);
    return r;
}

std::optional<std::vector<GameObject*>> Registry::list(World& world,
                                                       std::string_view class_name) const {
    const auto it = classes_.find(class_name);
    // An unregistered class gives nullopt, while a registered class without instances gives an
    // empty vector.
    if (it == classes_.end()) return std::nullopt;
    std::vector<GameObject*> out;
    for (Component* c : it->second.all(world)) out.push_back(&c->game_object());
    return out;
}

}  // namespace manja
