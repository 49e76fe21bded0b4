#pragma once
// The driver's names of the text-editing keys ("edit backspace"), shared with the window's
// recorder so a recorded session reads back as it was written.

#include <optional>
#include <string_view>

#include "platform/input/text_entry.hpp"

namespace manja::sim {

// "backspace", "delete", "left", "right", "home", "end", "submit".
std::string_view text_edit_name(TextEdit edit);
std::optional<TextEdit> text_edit_from_name(std::string_view name);

}  // namespace manja::sim
