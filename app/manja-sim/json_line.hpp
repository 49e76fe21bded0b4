#pragma once
// Builds the one-line JSON objects the driver answers with, keys in the order they are added.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/value.hpp"

namespace manja::sim {

class JsonLine {
  public:
    JsonLine& add(std::string_view key, const Value& v) { return raw(key, value_to_json(v)); }
    JsonLine& add(std::string_view key, std::string_view s) { return raw(key, json_quote(s)); }
    JsonLine& add(std::string_view key, const char* s) { return raw(key, json_quote(s)); }
    JsonLine& add(std::string_view key, const std::string& s) { return raw(key, json_quote(s)); }
    JsonLine& add(std::string_view key, bool b) { return raw(key, b ? "true" : "false"); }
    JsonLine& add(std::string_view key, int i) { return raw(key, std::to_string(i)); }
    JsonLine& add(std::string_view key, Vec3 v);
    JsonLine& add(std::string_view key, const std::vector<std::string>& list);
    // A value already in JSON form.
    JsonLine& raw(std::string_view key, std::string_view json);

    std::string str() const { return "{" + body_ + "}"; }

  private:
    std::string body_;
};

}  // namespace manja::sim
