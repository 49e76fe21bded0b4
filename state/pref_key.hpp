#pragma once
// Typed handles on the preference table's rows. A handle is made when the game is compiled from a
// name the table must hold with the handle's type, so a mistyped key or a key read as another
// type than its row says does not build. Composed keys come from a form handle and the numbers
// or button name that complete it.

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/prefs/pref_store.hpp"
#include "state/pref_table.hpp"

namespace manja::state {

template <class T>
inline constexpr prefs::PrefType kPrefTypeOf = prefs::PrefType::Absent;
template <>
inline constexpr prefs::PrefType kPrefTypeOf<int> = prefs::PrefType::Int;
template <>
inline constexpr prefs::PrefType kPrefTypeOf<float> = prefs::PrefType::Float;
template <>
inline constexpr prefs::PrefType kPrefTypeOf<std::string> = prefs::PrefType::String;

// Only evaluated while compiling: a name the table lacks, or holds with another type, stops the
// build here.
consteval const PrefSpec& table_row(std::string_view name, prefs::PrefType type) {
    for (const PrefSpec& row : kPrefTable) {
        if (row.name != name) continue;
        if (row.type != type) throw "the preference table gives this key another type";
        return row;
    }
    throw "no such key in the preference table";
}

// The key built from a form's places filled in order.
std::string compose_pref_key(std::string_view form, const std::string_view* parts,
                             std::size_t count);

// What reading and writing a key of type T means; Key gives the key's text as name().
template <class T, class Key>
class PrefKeyBase {
  public:
    // What a setter takes: strings are written from any text.
    using Arg = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

    const PrefSpec& spec() const { return *spec_; }

    T get(const prefs::PrefStore& s) const {
        if constexpr (std::is_same_v<T, int>) {
            return s.get_int(name_view());
        } else if constexpr (std::is_same_v<T, float>) {
            return s.get_float(name_view());
        } else {
            return s.get_string(name_view());
        }
    }
    // Without a store every key reads as absent.
    T get(const prefs::PrefStore* s) const { return s ? get(*s) : T{}; }

    void set(prefs::PrefStore& s, Arg value) const {
        if constexpr (std::is_same_v<T, int>) {
            s.set_int(name_view(), value);
        } else if constexpr (std::is_same_v<T, float>) {
            s.set_float(name_view(), value);
        } else {
            s.set_string(name_view(), value);
        }
    }
    void set(prefs::PrefStore* s, Arg value) const {
        if (s) set(*s, value);
    }
    // A number of another kind would be stored under the wrong type: convert it where it is.
    template <class V>
    requires(std::is_arithmetic_v<V> && !std::same_as<V, Arg>) void set(prefs::PrefStore&,
                                                                        V) const = delete;
    template <class V>
    requires(std::is_arithmetic_v<V> && !std::same_as<V, Arg>) void set(prefs::PrefStore*,
                                                                        V) const = delete;

    // The value as a number, or nothing when absent or it says no number.
    std::optional<int> read(const prefs::PrefStore& s) const requires std::same_as<T, int> {
        return s.read_int(name_view());
    }
    bool stored_in(const prefs::PrefStore& s) const { return s.has_key(name_view()); }

    // The first-run value of the table.
    T initial() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(spec_->initial_text);
        } else {
            return static_cast<T>(spec_->initial);
        }
    }
    void write_initial(prefs::PrefStore& s) const { set(s, initial()); }

  protected:
    constexpr explicit PrefKeyBase(const PrefSpec* spec) : spec_(spec) {}

  private:
    std::string_view name_view() const { return static_cast<const Key&>(*this).name(); }
    const PrefSpec* spec_;
};

// A key that is one row of the table.
template <class T>
class PrefKey final : public PrefKeyBase<T, PrefKey<T>> {
  public:
    consteval explicit PrefKey(std::string_view name)
        : PrefKeyBase<T, PrefKey<T>>(&table_row(name, kPrefTypeOf<T>)) {}
    constexpr std::string_view name() const { return this->spec().name; }
};

// One key of a composed family, made by a PrefForm.
template <class T>
class ComposedPrefKey final : public PrefKeyBase<T, ComposedPrefKey<T>> {
  public:
    ComposedPrefKey(std::string name, const PrefSpec* spec)
        : PrefKeyBase<T, ComposedPrefKey<T>>(spec), name_(std::move(name)) {}
    std::string_view name() const { return name_; }

  private:
    std::string name_;
};

// A family of composed keys such as "KITE_<n>_MODE_<m>_BUY": called with its places in order
// (numbers, or a control-button name) it gives the key.
template <class T>
class PrefForm {
  public:
    consteval explicit PrefForm(std::string_view form) : spec_(&table_row(form, kPrefTypeOf<T>)) {}
    const PrefSpec& spec() const { return *spec_; }

    template <class... Parts>
    ComposedPrefKey<T> operator()(const Parts&... parts) const {
        const std::array<std::string, sizeof...(Parts)> texts{part_text(parts)...};
        std::array<std::string_view, sizeof...(Parts)> views{};
        for (std::size_t i = 0; i < texts.size(); ++i) views[i] = texts[i];
        return {compose_pref_key(spec_->name, views.data(), views.size()), spec_};
    }

  private:
    static std::string part_text(int n) { return std::to_string(n); }
    static std::string part_text(std::string_view s) { return std::string(s); }
    const PrefSpec* spec_;
};

}  // namespace manja::state
