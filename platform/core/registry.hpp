/*
 * Turns typed member functions, plain functions and variables into uniform entries that can be
 * used by name with Value arguments. The registration templates capture the typed pointer in a
 * lambda, and apply, to_value and from_value convert between Value and the C++ types when the
 * entry is used. Registering a per-instance entry also registers its class under the part of the
 * name before the dot, which is how resolve later finds an instance. Registering a name again
 * replaces the earlier entry.
 */
#pragma once
// One registry of named operations ("Playarea.BT_Pause") and fields ("FlyingKite.Val_Dhil"),
// class-wide or per instance. Scene bindings, the headless driver and tests all go through it.

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/value.hpp"
#include "platform/core/world.hpp"

namespace manja {

class Registry {
  public:
    // The process-wide registry.
    static Registry& global();

    // A component class, so its instances can be found by name ("FlyingKite").
    template <class T>
    void component_class(const std::string& name) {
        // Both lambdas return Component pointers so that classes of different types fit in one
        // map. The list is copied element by element because a vector of T* does not convert to a
        // vector of Component*, though each pointer does.
        classes_[name] =
            ClassEntry{[](GameObject& o) -> Component* { return o.get_component<T>(); },
                       [](World& w) {
                           std::vector<Component*> out;
                           for (T* t : w.find_objects_of_type<T>()) out.push_back(t);
                           return out;
                       }};
    }

    // An operation on an instance: "Class.Operation" bound to a member function.
    template <class C, class R, class... A>
    void operation(const std::string& name, R (C::*fn)(A...)) {
        // Without this the operation would be stored, but resolve would report its class as
        // unknown.
        component_class<C>(class_part(name));
        operations_[name] =
            Operation{true, sizeof...(A),
                      [fn](Component* target, std::span<const Value> args, std::string& error) {
                          // The cast relies on target being a C, which holds when it came from
                          // resolve with the same name. The member function's return value is
                          // dropped, so a call reports only success or an error.
                          return apply<A...>(
                              [&](auto&&... a) {
                                  (static_cast<C*>(target)->*fn)(std::forward<decltype(a)>(a)...);
                              },
                              args, error, std::index_sequence_for<A...>{});
                      }};
    }

    // A class-wide operation.
    template <class R, class... A>
    void static_operation(const std::string& name, R (*fn)(A...)) {
        operations_[name] = Operation{
            false, sizeof...(A), [fn](Component*, std::span<const Value> args, std::string& error) {
                return apply<A...>([&](auto&&... a) { fn(std::forward<decltype(a)>(a)...); }, args,
                                   error, std::index_sequence_for<A...>{});
            }};
    }
    // Takes lambdas, including ones with captures, which cannot match the function pointer
    // template above. Such operations accept no arguments, but unlike the others they don't check:
    // extra arguments are ignored.
    void static_operation(const std::string& name, std::function<void()> fn) {
        operations_[name] = Operation{
            false, 0, [fn = std::move(fn)](Component*, std::span<const Value>, std::string&) {
                fn();
                return true;
            }};
    }

    // A field of each instance.
    template <class C, class F>
    void field(const std::string& name, F C::*member) {
        component_class<C>(class_part(name));
        fields_[name] = Field{
            true, [member](Component* c) -> Value { return to_value(static_cast<C*>(c)->*member); },
            [member](Component* c, const Value& v) {
                return from_value(static_cast<C*>(c)->*member, v);
            }};
    }

    // A class-wide field.
    template <class F>
    void static_field(const std::string& name, F* variable) {
        // Only the pointer is kept, so the variable must outlive every use of this entry; for the
        // global registry that means static storage.
        fields_[name] =
            Field{false, [variable](Component*) -> Value { return to_value(*variable); },
                  [variable](Component*, const Value& v) { return from_value(*variable, v); }};
    }

    // A read-only value computed from an instance.
    template <class C, class G>
    void computed_field(const std::string& name, G getter) {
        component_class<C>(class_part(name));
        // The null setter marks the field as read-only for Registry::set.
        fields_[name] = Field{
            true, [getter](Component* c) -> Value { return to_value(getter(*static_cast<C*>(c))); },
            nullptr};
    }

    // The value is filled in by get alone. After call, call_on or set it stays
    // default-constructed, so check ok and not value.
    struct Result {
        bool ok = false;
        std::string error;
        Value value;
    };

    // Runs an operation on the instance on `target` (or the first active instance).
    Result call(World& world, std::string_view name, std::span<const Value> args,
                GameObject* target = nullptr) const;
    // Runs an operation on a given component (scene bindings).
    Result call_on(Component& component, std::string_view name, std::span<const Value> args) const;
    Result get(World& world, std::string_view name, GameObject* target = nullptr) const;
    Result set(World& world, std::string_view name, const Value& value,
               GameObject* target = nullptr) const;
    // The active objects holding a component of the named class.
    std::optional<std::vector<GameObject*>> list(World& world, std::string_view class_name) const;

    bool has_operation(std::string_view name) const { return operations_.contains(name); }
    bool has_field(std::string_view name) const { return fields_.contains(name); }

  private:
    struct ClassEntry {
        std::function<Component*(GameObject&)> on_object;
        std::function<std::vector<Component*>(World&)> all;
    };
    // When per_instance is false, run receives a null component and must not use it.
    struct Operation {
        bool per_instance;
        std::size_t arity;
        std::function<bool(Component*, std::span<const Value>, std::string&)> run;
    };
    struct Field {
        bool per_instance;
        std::function<Value(Component*)> get;
        std::function<bool(Component*, const Value&)> set;
    };

    static std::string class_part(std::string_view name) {
        // "FlyingKite.Val_Dhil" gives "FlyingKite". Without a dot, find returns npos and substr
        // keeps the whole name.
        return std::string(name.substr(0, name.find('.')));
    }

    Component* resolve(World& world, std::string_view name, GameObject* target,
                       std::string& error) const;

    template <class T>
    using Decayed = std::remove_cvref_t<T>;

    template <class... A, class Fn, std::size_t... I>
    static bool apply(Fn&& fn, std::span<const Value> args, std::string& error,
                      std::index_sequence<I...>) {
        // This check must come before the conversions, because indexing a span past its end is
        // undefined.
        if (args.size() != sizeof...(A)) {
            error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                    std::to_string(args.size());
            return false;
        }
        // Converted values are held by value in this tuple, so a parameter such as const
        // std::string& refers to an object that lives until fn returns. With no parameters the
        // tuple is empty, ok stays true and fn is called at once.
        std::tuple<std::optional<Decayed<A>>...> converted{value_as<Decayed<A>>(args[I])...};
        bool ok = true;
        ((ok = ok && std::get<I>(converted).has_value()), ...);
        if (!ok) {
            error = "argument of the wrong type";
            return false;
        }
        fn(*std::get<I>(converted)...);
        return true;
    }

    template <class F>
    static Value to_value(const F& f) {
        // bool is tested first because it also counts as an integral type and would otherwise be
        // turned into an int.
        if constexpr (std::is_same_v<F, bool>) {
            return f;
        } else if constexpr (std::is_enum_v<F> || std::is_integral_v<F>) {
            return static_cast<int>(f);
        } else if constexpr (std::is_floating_point_v<F>) {
            return static_cast<float>(f);
        } else {
            return std::string(f);
        }
    }

    // Assigns only when the conversion succeeds, so a rejected value leaves the field as it was.
    // The branches follow the order of to_value, with bool again ahead of the integral case.
    template <class F>
    static bool from_value(F& f, const Value& v) {
        if constexpr (std::is_same_v<F, bool>) {
            auto b = value_as<bool>(v);
            if (b) f = *b;
            return b.has_value();
        } else if constexpr (std::is_enum_v<F>) {
            auto i = value_as<int>(v);
            if (i) f = static_cast<F>(*i);
            return i.has_value();
        } else if constexpr (std::is_integral_v<F>) {
            auto i = value_as<int>(v);
            if (i) f = static_cast<F>(*i);
            return i.has_value();
        } else if constexpr (std::is_floating_point_v<F>) {
            auto d = value_as<double>(v);
            if (d) f = static_cast<F>(*d);
            return d.has_value();
        } else {
            auto s = value_as<std::string>(v);
            if (s) f = *s;
            return s.has_value();
        }
    }

    // std::less<> lets these maps be searched with a string_view without building a std::string
    // for each lookup.
    std::map<std::string, ClassEntry, std::less<>> classes_;
    std::map<std::string, Operation, std::less<>> operations_;
    std::map<std::string, Field, std::less<>> fields_;
};

}  // namespace manja
