#pragma once
// The text form of the preference file. One entry per line, keys sorted so the file diffs well:
//
//   manja-prefs 1
//   "LVL_NO" int 3
//   "FREECOIN_ENABLE_TIME" float 12.5
//   "PlayerName" string "Configurações \"x\"\n"
//   end
//
// Keys and strings are quoted; \" \\ \n \t \r are escaped, other control bytes and bytes that are
// not valid UTF-8 are written as \xHH, valid UTF-8 stays readable as is. Floats use the shortest
// decimal that reads back to the same bits (inf and -inf by name); a NaN is written by its bits,
// nan:0x7fc00000, so its payload survives. The closing "end" line tells a complete file from a
// truncated one.

#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_value.hpp"

namespace manja::prefs {

inline constexpr std::string_view kPrefsHeader = "manja-prefs 1";

// Builds the text one entry at a time so the store can write straight from its map.
class PrefTextWriter {
  public:
    PrefTextWriter();
    // Callers add entries sorted by key, each key once.
    void add(std::string_view key, const PrefValue& value);
    std::string finish() &&;

  private:
    std::string text_;
};

std::string encode_prefs(const std::vector<PrefEntry>& sorted_entries);

struct DecodeResult {
    std::vector<PrefEntry> entries;  // in file order
    // Set when the text is not a preference file at all (no header, another version, empty):
    // nothing of it is kept.
    std::string error;
    // What was left out of a preference file, each as "line N: why": lines that do not read,
    // a key given again (the first stays), text after the end line, a last line cut short, a
    // missing end line. Every other entry is kept.
    std::vector<std::string> dropped;
    bool ok() const { return error.empty(); }
    bool whole() const { return ok() && dropped.empty(); }
};

DecodeResult decode_prefs(std::string_view text);

}  // namespace manja::prefs
