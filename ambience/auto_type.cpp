/*
 * Types a message into the object's own text in a sequence started on each enable, hiding NextBT
 * first and showing it after the last character.
 */
#include "ambience/auto_type.hpp"

#include <string_view>

#include "platform/core/world.hpp"
#include "platform/ui/text.hpp"

namespace manja::ambience {
namespace {

// Bytes of the UTF-8 character that starts at `i` (Portuguese texts carry accents).
std::size_t char_length(const std::string& s, std::size_t i) {
    // Continuation bytes look like 10xxxxxx, so "é" (C3 A9) gives 2 and is never cut in half.
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

void AutoType::on_enable() {
    start_sequence(type_text());
}

Sequence AutoType::type_text() {
    if (NextBT) NextBT->set_active(false);
    co_await wait_seconds(0.1);
    auto* text = get_component<ui::Text>();
    if (!text) co_return;
    // Taken before the text is cleared, and kept for later runs.
    if (message.empty()) message = text->text();
    text->set_text("");
    std::size_t shown = 0;
    while (shown < message.size()) {
        shown += char_length(message, shown);
        text->set_text(std::string_view(message).substr(0, shown));
        co_await wait_seconds(letterPause * world().delta_time());
    }
    if (NextBT) NextBT->set_active(true);
}

}  // namespace manja::ambience
