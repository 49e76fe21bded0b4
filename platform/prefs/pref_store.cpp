/*
 * Holds the preferences of one file in memory. Opening loads the file into values_, getters read
 * from there and convert when the type differs, and setters change the map and set dirty_; the
 * file is written by save, or once during loading when damaged lines were dropped. Each write
 * replaces the whole file. unusable_file_in_place_ links loading and saving: while it is set, a
 * file that could not be used or kept still holds the name, and write refuses to replace it.
 */
#include "platform/prefs/pref_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/prefs/atomic_write.hpp"
#include "platform/prefs/move_aside.hpp"
#include "platform/prefs/pref_conversion.hpp"
#include "platform/prefs/pref_text_format.hpp"

namespace manja::prefs {
namespace {

// read_int and set_int pass values between int and int32_t without a range check, which relies on
// this.
static_assert(sizeof(int) == sizeof(std::int32_t), "preference ints are 32-bit");

std::string quoted(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

// Missing and Failed are kept apart because a missing file just means an empty store, while one
// that cannot be read may still hold the player's data and has to be moved aside.
enum class ReadStatus { Missing, Read, Failed };

ReadStatus read_whole_file(const std::filesystem::path& path, std::string& out,
                           std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A folder that does not exist yet (or a file where a folder should be) holds no file.
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        error = std::error_code(errno, std::generic_category()).message();
        return ReadStatus::Failed;
    }
    char buf[16384];
    // A read of 0 bytes is the end of the file; a shorter read than asked is not. A file of 40000
    // bytes usually arrives as 16384, 16384 and 7232 bytes, then 0.
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is taken before close, which could change errno.
            error = std::error_code(errno, std::generic_category()).message();
            ::close(fd);
            return ReadStatus::Failed;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Read;
}

}  // namespace

// A missing, unreadable or corrupt file still gives a store, with no values in it; the caller
// learns of the trouble only from the log.
PrefStore PrefStore::open(std::filesystem::path file) {
    PrefStore store;
    store.file_ = std::move(file);
    store.load();
    return store;
}

void PrefStore::load() {
    for (const std::filesystem::path& left : remove_abandoned_temp_files(file_)) {
        log::info("prefs: removed " + quoted(left) + " left by an unfinished save");
    }

    std::string text;
    std::string error;
    switch (read_whole_file(file_, text, error)) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::Failed:
            set_aside("cannot be read (" + error + ")");
            return;
        case ReadStatus::Read:
            break;
    }
    DecodeResult decoded = decode_prefs(text);
    // A failed decode uses nothing from the file and moves it aside whole. A decode that only
    // dropped some lines goes on, and the original is copied instead.
    if (!decoded.ok()) {
        set_aside("is corrupt (" + decoded.error + ")");
        return;
    }
    values_.reserve(decoded.entries.size());
    // If a key comes twice, emplace keeps the first value.
    for (PrefEntry& e : decoded.entries) values_.emplace(std::move(e.key), std::move(e.value));
    // Must come after the map is filled, because keep_salvaged may write values_ back over the
    // file at once.
    if (!decoded.dropped.empty()) keep_salvaged(text, values_.size(), decoded.dropped);
}

void PrefStore::keep_salvaged(const std::string& original, std::size_t kept,
                              const std::vector<std::string>& dropped) {
    constexpr std::size_t kListed = 5;  // a file of junk lines makes one line, not a page
    std::string what;
    for (std::size_t i = 0; i < dropped.size() && i < kListed; ++i) {
        what += (i ? "; " : "") + dropped[i];
    }
    // Eight dropped lines give the first five joined by "; " and then "; and 3 more".
    if (dropped.size() > kListed) {
        what += "; and " + std::to_string(dropped.size() - kListed) + " more";
    }
    const std::string head = "prefs: " + quoted(file_) + " has unreadable lines (" + what +
                             "); dropped them and kept the other " + std::to_string(kept) +
                             " values";
    // The copy comes before any rewrite, since the rewrite destroys the lines that could not be
    // read.
    const MoveAsideOutcome copied = copy_aside(file_, original);
    if (!copied.ok) {
        // Without a copy the original must stay as it is: saving waits until it can be kept.
        unusable_file_in_place_ = true;
        log::error(head + ", but could not keep the file as it was at " + quoted(copied.moved_to) +
                   " (" + copied.error + ")");
        return;
    }
    log::error(head + "; the file as it was is kept at " + quoted(copied.moved_to));
    // Rewrite it now so the next start reads a clean file; a failure is retried at each save.
    dirty_ = true;
    if (write()) dirty_ = false;
}

// Called while loading and again from write. Each call sets the flag to match its result, so a
// later move that works lifts the block on saving. It leaves values_ alone, so settings made in
// the meantime are kept.
void PrefStore::set_aside(const std::string& reason) {
    const MoveAsideOutcome moved = move_aside(file_);
    if (moved.ok) {
        unusable_file_in_place_ = false;
        log::error("prefs: " + quoted(file_) + " " + reason + "; moved it to " +
                   quoted(moved.moved_to) + " and started with default settings");
        return;
    }
    unusable_file_in_place_ = true;
    log::error("prefs: " + quoted(file_) + " " + reason + " and could not be moved to " +
               quoted(moved.moved_to) + " (" + moved.error +
               "); started with default settings and will not save over it");
}

// The pointer leads into values_, so it should not be held across a set or delete_all. Null means
// the key is absent, which differs from a stored zero or empty text.
const PrefValue* PrefStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PrefStore::report_type_mismatch(std::string_view key, const PrefValue& stored, PrefType wanted,
                                     bool readable) const {
    // One warning for each key, so a value read over and over does not fill the log.
    if (mismatch_reported_.contains(key)) return;
    mismatch_reported_.emplace(key);
    constexpr std::size_t kShown = 40;
    std::string shown = as_text(stored);
    // Cut before the quotes go on, so a text of 60 bytes shows its first 40 and "..." inside a
    // closed pair of quotes.
    if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
    if (std::holds_alternative<std::string>(stored)) shown = "\"" + shown + "\"";
    log::warning("prefs: \"" + std::string(key) + "\" holds the " +
                 std::string(type_name(prefs::type_of(stored))) + " " + shown + " but is read as " +
                 (wanted == PrefType::Int ? "an " : "a ") + std::string(type_name(wanted)) +
                 (readable ? "; reading what it says" : "; it says no number, reading 0"));
}

int PrefStore::get_int(std::string_view key) const {
    return read_int(key).value_or(0);
}

// Tells an absent or unreadable value from a stored 0, which get_int turns into the same answer.
// The converted number is not put back in the map: the entry keeps its type, and is saved with it,
// until something sets it.
std::optional<int> PrefStore::read_int(std::string_view key) const {
    const PrefValue* v = find(key);
    if (!v) return std::nullopt;
    if (const auto* i = std::get_if<std::int32_t>(v)) return *i;
    const auto converted = as_int(*v);
    report_type_mismatch(key, *v, PrefType::Int, converted.has_value());
    return converted;
}

float PrefStore::get_float(std::string_view key) const {
    const PrefValue* v = find(key);
    if (!v) return 0.0f;
    if (const auto* f = std::get_if<float>(v)) return *f;
    const auto converted = as_float(*v);
    report_type_mismatch(key, *v, PrefType::Float, converted.has_value());
    return converted.value_or(0.0f);
}

std::string PrefStore::get_string(std::string_view key) const {
    const PrefValue* v = find(key);
    if (!v) return std::string();
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    // Always readable: an int or a float can be written as text.
    report_type_mismatch(key, *v, PrefType::String, true);
    return as_text(*v);
}

// Setting the same int again leaves dirty_ alone, so the next save has nothing to do on its
// account. A stored float 5.0 set to int 5 does count as a change, because the type differs.
void PrefStore::set_int(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), PrefValue(std::int32_t{value}));
    } else if (const auto* i = std::get_if<std::int32_t>(&it->second); i && *i == value) {
        return;
    } else {
        it->second = std::int32_t{value};
    }
    dirty_ = true;
}

void PrefStore::set_float(std::string_view key, float value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        // Compares bits rather than values: a NaN set twice is no change, though NaN never equals
        // itself, and going from 0.0 to -0.0 is one.
        values_.emplace(std::string(key), PrefValue(value));
    } else if (const auto* f = std::get_if<float>(&it->second);
               f && std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(value)) {
        return;
    } else {
        it->second = value;
    }
    dirty_ = true;
}

void PrefStore::set_string(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), PrefValue(std::string(value)));
    } else if (auto* s = std::get_if<std::string>(&it->second)) {
        if (*s == value) return;
        s->assign(value);  // reuses the string's storage
    } else {
        it->second = std::string(value);
    }
    dirty_ = true;
}

void PrefStore::set(std::string_view key, PrefValue value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (same_value(it->second, value)) {
        return;
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
}

bool PrefStore::has_key(std::string_view key) const {
    return find(key) != nullptr;
}

PrefType PrefStore::type_of(std::string_view key) const {
    const PrefValue* v = find(key);
    return v ? prefs::type_of(*v) : PrefType::Absent;
}

// Empties only the map; the file keeps its contents until the next save writes an empty set. An
// already empty store does not become dirty.
void PrefStore::delete_all() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// Returns copies, which stay valid when the store changes, sorted by key so the result does not
// depend on the map's own order.
std::vector<PrefEntry> PrefStore::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    std::sort(out.begin(), out.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

bool PrefStore::save() noexcept {
    try {
        if (!dirty_) return true;
        // A store without a file lives in memory only, so there is nothing to write and saving
        // counts as done.
        if (file_.empty()) {
            dirty_ = false;
            return true;
        }
        if (!write()) {
            // The callback runs while dirty_ is still set, so the next save tries again. An
            // exception from it ends in the handlers below and makes save return false.
            if (save_failed_) save_failed_(last_write_error_);
            return false;
        }
        dirty_ = false;
        return true;
    } catch (const std::exception& e) {
        // Building or logging the message can throw too, for example when memory is short, and an
        // exception leaving a noexcept function would end the program.
        try {
            log::error(std::string("prefs: save failed: ") + e.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            log::error("prefs: save failed");
        } catch (...) {
        }
    }
    return false;
}

// Leaves dirty_ to its callers, which clear it only when this returns true.
bool PrefStore::write() {
    if (unusable_file_in_place_) {
        // Try again to keep the old file before writing over its name.
        std::error_code ec;
        // The old file may have been moved or deleted since the start, and then the name is free.
        // If the check itself fails, the file is treated as still there.
        if (!std::filesystem::exists(file_, ec) && !ec) {
            unusable_file_in_place_ = false;
        } else {
            set_aside("could not be used at start");
        }
        // set_aside has just updated the flag; if it is still set, nothing is written and the old
        // file stays whole.
        if (unusable_file_in_place_) {
            last_write_error_ = quoted(file_) + " is still in the way";
            log::error("prefs: not saving, " + last_write_error_);
            return false;
        }
    }

    using Slot = const Map::value_type*;
    // Sorts pointers to the map's entries instead of copying keys and values, so the map must not
    // change until the writer has taken them all. Sorting by key makes equal contents come out in
    // the same order at each save.
    std::vector<Slot> sorted;
    sorted.reserve(values_.size());
    for (const auto& slot : values_) sorted.push_back(&slot);
    std::sort(sorted.begin(), sorted.end(), [](Slot a, Slot b) { return a->first < b->first; });

    PrefTextWriter writer;
    for (Slot slot : sorted) writer.add(slot->first, slot->second);
    const WriteOutcome outcome = write_file_atomically(file_, std::move(writer).finish());
    if (!outcome.ok) {
        // Kept for save, which hands this text to the save_failed_ callback.
        last_write_error_ = outcome.error;
        log::error("prefs: could not save " + quoted(file_) + ": " + outcome.error);
        return false;
    }
    return true;
}

std::string PrefStore::check_writable() const {
    // Without a file there is nothing that could fail, so the answer is the empty text that means
    // writable.
    return file_.empty() ? std::string() : probe_writable(file_);
}

}  // namespace manja::prefs
