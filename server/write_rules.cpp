#include "server/write_rules.hpp"

namespace manja::server {

namespace {

struct ForeignWrite {
    const char* key;
    int low;
    int high;
};

// The keys one client writes into another's properties, with the int values it may write.
constexpr ForeignWrite kForeignWrites[] = {
    {"score", 0, 0},
    {"Environ_id", 0, 2},
};

}  // namespace

std::optional<std::string> foreign_write_problem(const net::PropertySet& changes) {
    for (const auto& [key, value] : changes) {
        const ForeignWrite* rule = nullptr;
        for (const ForeignWrite& w : kForeignWrites) {
            if (key == w.key) rule = &w;
        }
        const int* n = std::get_if<int>(&value);
        if (rule && n && *n >= rule->low && *n <= rule->high) continue;
        return "another player's \"" + key +
               "\" is not yours to write (you may reset \"score\" to 0 and set \"Environ_id\" "
               "to 0, 1 or 2)";
    }
    return std::nullopt;
}

}  // namespace manja::server
