// The preference file's decoder: the file is the player's to edit, or half-written when the
// phone died.

#include <algorithm>
#include <string_view>

#include "platform/prefs/pref_text_format.hpp"
#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace manja::prefs;
    DecodeResult read = decode_prefs({reinterpret_cast<const char*>(data), size});
    if (!read.ok()) return 0;
    std::sort(read.entries.begin(), read.entries.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    // A key twice keeps the last; the store holds one value a key.
    const auto last =
        std::unique(read.entries.rbegin(), read.entries.rend(),
                    [](const PrefEntry& a, const PrefEntry& b) { return a.key == b.key; });
    read.entries.erase(read.entries.begin(), last.base());
    const DecodeResult again = decode_prefs(encode_prefs(read.entries));
    if (!again.ok()) manja::fuzz::fail("a decoded preference file does not decode once written");
    if (again.entries.size() != read.entries.size()) manja::fuzz::fail("entries were lost");
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        if (again.entries[i].key != read.entries[i].key ||
            !same_value(again.entries[i].value, read.entries[i].value)) {
            manja::fuzz::fail("an entry changed on the way through the file");
        }
    }
    return 0;
}
