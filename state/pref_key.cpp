/*
 * Builds a composed key by copying the form and putting the next part in each bracketed place:
 * KITE_<n>_MODE_<m>_BUY with 3 and 2 gives KITE_3_MODE_2_BUY.
 */
#include "state/pref_key.hpp"

namespace manja::state {

std::string compose_pref_key(std::string_view form, const std::string_view* parts,
                             std::size_t count) {
    std::string key;
    key.reserve(form.size() + 8);
    std::size_t next = 0;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] != '<') {
            key += form[i];
            continue;
        }
        const std::size_t close = form.find('>', i);
        if (next < count) key += parts[next++];
        i = close;
    }
    return key;
}

}  // namespace manja::state
