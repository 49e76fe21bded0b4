/*
 * Gathers the pairs as text in body_: each add turns its value into JSON and passes it to raw,
 * which quotes the key and puts in the comma. The text given to raw is not checked.
 */
#include "app/manja-sim/json_line.hpp"

#include <cmath>

namespace manja::sim {

JsonLine& JsonLine::raw(std::string_view key, std::string_view json) {
    if (!body_.empty()) body_ += ", ";
    body_ += json_quote(key);
    body_ += ": ";
    body_ += json;
    return *this;
}

JsonLine& JsonLine::add(std::string_view key, Vec3 v) {
    std::string s = "[";
    for (int i = 0; i < 3; ++i) {
        if (i) s += ", ";
        // Round away float noise so scripts can compare what they see.
        float x = v[i];
        // Turns -0 and tiny negatives into a plain 0 too.
        if (std::fabs(x) < 5e-6f) x = 0;
        s += value_to_json(Value(x));
    }
    s += "]";
    return raw(key, s);
}

JsonLine& JsonLine::add(std::string_view key, const std::vector<std::string>& list) {
    std::string s = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) s += ", ";
        s += json_quote(list[i]);
    }
    s += "]";
    return raw(key, s);
}

}  // namespace manja::sim
