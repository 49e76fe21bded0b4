#pragma once
// The preference store: the game's persisted progress and settings, a flat map from a text key
// to one int, float or string. Writes are visible to later reads at once; save() puts them on
// disk atomically. Not thread-safe: it belongs to the game loop.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/prefs/pref_value.hpp"

namespace manja::prefs {

class PrefStore {
  public:
    // A store that lives in memory only; save() has nowhere to write and succeeds at once.
    PrefStore() = default;

    // Loads `file` if it exists. Lines that cannot be read are dropped and every other value is
    // kept; the file as it was is then copied aside and rewritten without them. A file that is
    // not a preference file at all, or cannot be read, is moved aside and the store starts
    // empty. Either is logged as an error naming both paths. Temporary files left by killed
    // saves are removed.
    static PrefStore open(std::filesystem::path file);

    // Absent keys read as the type's default. A key holding another type is read as what it
    // says (the other kind of number, a number written as text, a number as its text), and the
    // first such read of each key is logged; a value that says no number reads as 0.
    int get_int(std::string_view key) const;
    float get_float(std::string_view key) const;
    std::string get_string(std::string_view key) const;
    // The value as an int, or nothing when the key is absent or its value says no number.
    std::optional<int> read_int(std::string_view key) const;

    // A set with another type than stored replaces both value and type.
    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);
    void set(std::string_view key, PrefValue value);

    bool has_key(std::string_view key) const;
    PrefType type_of(std::string_view key) const;
    void delete_all();

    // Every entry, sorted by key.
    std::vector<PrefEntry> entries() const;
    std::size_t size() const { return values_.size(); }

    // Writes the store to its file if anything changed since the last load or successful save.
    // Returns false, logging why, when the write fails; the values stay in memory and the next
    // save tries again. Never throws.
    bool save() noexcept;

    // Whether saving can work now (the folder can be made and written in): empty when it can,
    // else why not. A store in memory only can always save.
    std::string check_writable() const;
    // Called with the reason after every save that fails.
    void set_save_failed_listener(std::function<void(const std::string& why)> listener) {
        save_failed_ = std::move(listener);
    }

    bool has_unsaved_changes() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Map = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

    const PrefValue* find(std::string_view key) const;
    // Logs, once per key, a read under another type than the key holds.
    void report_type_mismatch(std::string_view key, const PrefValue& stored, PrefType wanted,
                              bool readable) const;
    void load();
    void keep_salvaged(const std::string& original, std::size_t kept,
                       const std::vector<std::string>& dropped);
    void set_aside(const std::string& reason);
    bool write();

    Map values_;
    mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> mismatch_reported_;
    std::filesystem::path file_;
    bool dirty_ = false;
    std::function<void(const std::string&)> save_failed_;
    std::string last_write_error_;
    // The file on disk could not be used nor moved aside; saving would destroy it.
    bool unusable_file_in_place_ = false;
};

}  // namespace manja::prefs
