/*
 * Translates text-editing keys to script names and back by searching one shared table, so the two
 * directions cannot disagree.
 */
#include "app/manja-sim/text_edit_names.hpp"

#include <array>
#include <utility>

namespace manja::sim {
namespace {

// A new key needs a row here and a larger array size.
constexpr std::array<std::pair<TextEdit, std::string_view>, 7> kNames{{
    {TextEdit::Backspace, "backspace"},
    {TextEdit::Delete, "delete"},
    {TextEdit::Left, "left"},
    {TextEdit::Right, "right"},
    {TextEdit::Home, "home"},
    {TextEdit::End, "end"},
    {TextEdit::Submit, "submit"},
}};

}  // namespace

std::string_view text_edit_name(TextEdit edit) {
    for (const auto& [e, name] : kNames) {
        if (e == edit) return name;
    }
    // An empty view marks a key without a row.
    return {};
}

// The match is exact: "Home" finds nothing, "home" does.
std::optional<TextEdit> text_edit_from_name(std::string_view name) {
    for (const auto& [e, n] : kNames) {
        if (n == name) return e;
    }
    return std::nullopt;
}

}  // namespace manja::sim
