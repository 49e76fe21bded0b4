#pragma once
// The preference store: the game's persisted progress and settings, a flat map from a text key
// to one int, float or string. Writes are visible to later reads at once; save() puts them on
// disk atomically. Not thread-safe: it belongs to the game loop.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/pref_value.hpp"

namespace manja::prefs {

class PrefStore {
  public:
    // A store that lives in memory only; save() has nowhere to write and succeeds at once.
    PrefStore() = default;

    // Loads `file` if it exists. A file that cannot be read or parsed is moved aside (logged as
    // an error naming both paths) and the store starts empty. A temporary file left by a killed
    // save is removed.
    static PrefStore open(std::filesystem::path file);

    // Absent keys, and keys holding another type, read as the type's default.
    int get_int(std::string_view key) const;
    float get_float(std::string_view key) const;
    std::string get_string(std::string_view key) const;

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
    void load();
    void set_aside(const std::string& reason);
    bool write();

    Map values_;
    std::filesystem::path file_;
    bool dirty_ = false;
    // The file on disk could not be used nor moved aside; saving would destroy it.
    bool unusable_file_in_place_ = false;
};

}  // namespace manja::prefs
