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
consteval const PrefRow& table_row(std::string_view name, prefs::PrefType type) {
    for (const PrefRow& row : kPrefTable) {
        if (row.name != name) continue;
        if (row.type != type) throw "the preference table gives this key another type";
        return row;
    }
    throw "no such key in the preference table";
}

// One place of a composed key: a number, or a text (a control-button name).
struct PrefKeyPart {
    PrefKeyPart(int n) : number(n), is_number(true) {}
    PrefKeyPart(std::string_view t) : text(t) {}
    PrefKeyPart(const char* t) : text(t) {}
    int number = 0;
    std::string_view text;
    bool is_number = false;
};

// Room for any key of the table's forms with any int in its places.
inline constexpr std::size_t kComposedKeyRoom = 64;

// Writes the key of `form` with its places filled in order into `out` and returns its length;
// a key longer than the room is cut there and logged.
std::size_t compose_pref_key(std::string_view form, const PrefKeyPart* parts, std::size_t count,
                             std::array<char, kComposedKeyRoom>& out);

// What reading and writing a key of type T means; Key gives the key's text as name().
template <class T, class Key>
class PrefKeyBase {
  public:
    // What a setter takes: strings are written from any text.
    using Arg = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

    const PrefRow& row() const { return *row_; }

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
            return std::string(row_->initial_text);
        } else {
            return static_cast<T>(row_->initial);
        }
    }
    void write_initial(prefs::PrefStore& s) const { set(s, initial()); }

  protected:
    constexpr explicit PrefKeyBase(const PrefRow* row) : row_(row) {}

  private:
    std::string_view name_view() const { return static_cast<const Key&>(*this).name(); }
    const PrefRow* row_;
};

// A key that is one row of the table.
template <class T>
class PrefKey final : public PrefKeyBase<T, PrefKey<T>> {
  public:
    consteval explicit PrefKey(std::string_view name)
        : PrefKeyBase<T, PrefKey<T>>(&table_row(name, kPrefTypeOf<T>)) {}
    constexpr std::string_view name() const { return this->row().name; }
};

// One key of a composed family, made by a PrefForm. Its text is kept inline: making one in a
// frame's loop allocates nothing.
template <class T>
class ComposedPrefKey final : public PrefKeyBase<T, ComposedPrefKey<T>> {
  public:
    ComposedPrefKey(const PrefRow* row, const PrefKeyPart* parts, std::size_t count)
        : PrefKeyBase<T, ComposedPrefKey<T>>(row),
          size_(compose_pref_key(row->name, parts, count, text_)) {}
    std::string_view name() const { return {text_.data(), size_}; }

  private:
    std::array<char, kComposedKeyRoom> text_;
    std::size_t size_;
};

// A family of composed keys such as "KITE_<n>_MODE_<m>_BUY": called with its places in order
// (numbers, or a control-button name) it gives the key.
template <class T>
class PrefForm {
  public:
    consteval explicit PrefForm(std::string_view form) : row_(&table_row(form, kPrefTypeOf<T>)) {}
    const PrefRow& row() const { return *row_; }

    template <class... Parts>
    ComposedPrefKey<T> operator()(const Parts&... parts) const {
        const std::array<PrefKeyPart, sizeof...(Parts)> places{PrefKeyPart(parts)...};
        return {row_, places.data(), places.size()};
    }

  private:
    const PrefRow* row_;
};

}  // namespace manja::state
