/*
 * Turns the comma-separated field list of a query into a GraphFields value. parse_fields cuts off
 * one field at a time and sets its flag; for a picture it also walks the dotted modifiers, using
 * take_size to read each number and move the view forward. The first field it cannot accept ends
 * the parse with nullopt and a message in `problem`.
 */
#include "server/accounts/graph_fields.hpp"

#include <charconv>

#include "server/accounts/pictures.hpp"

namespace manja::server::accounts {
namespace {

// "width(200)" at the front of `rest`: the number, and `rest` moved past it.
std::optional<int> take_size(std::string_view& rest, std::string_view key) {
    if (rest.substr(0, key.size() + 1) != std::string(key) + "(") return std::nullopt;
    rest.remove_prefix(key.size() + 1);
    // Skips the comma as well; the last field has none, so the count is clamped to keep
    // remove_prefix inside the view. "id,name" leaves "name", then nothing. A trailing comma is
    // harmless, but an empty field before a comma is refused as unknown.
    const std::size_t close = rest.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    int v = 0;
    const auto r = std::from_chars(rest.data(), rest.data() + close, v);
    // The number must fill the parentheses: "20x" stops at the x and is refused.
    if (r.ec != std::errc() || r.ptr != rest.data() + close) return std::nullopt;
    rest.remove_prefix(close + 1);
    return v;
}

}  // namespace

std::optional<GraphFields> parse_fields(std::string_view text, std::string& problem) {
    GraphFields out;
    if (text.empty()) {
        out.id = out.name = true;
        return out;
    }
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(','), text.size());
        std::string_view field = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (field == "id") {
            out.id = true;
        } else if (field == "name") {
            out.id = out.name = true;
        } else if (field.substr(0, 7) == "picture") {
            out.picture = true;
            std::string_view rest = field.substr(7);
            while (!rest.empty()) {
                if (rest.front() != '.') break;
                rest.remove_prefix(1);
                if (auto w = take_size(rest, "width")) {
                    // Modifiers may come in either order, a repeated one overwrites the earlier
                    // value, and a side not given keeps its default of 200.
                    out.width = *w;
                } else if (auto h = take_size(rest, "height")) {
                    out.height = *h;
                } else {
                    break;
                }
            }
            if (!rest.empty()) {
                problem = "unknown picture modifier in \"" + std::string(field) + "\"";
                return std::nullopt;
            }
            if (out.width < kMinServedSide || out.width > kMaxServedSide ||
                out.height < kMinServedSide || out.height > kMaxServedSide) {
                problem = "picture sizes are 16 to 512";
                return std::nullopt;
            }
        } else {
            problem = "unknown field \"" + std::string(field) + "\" (id, name, picture)";
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace manja::server::accounts
