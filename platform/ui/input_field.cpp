/*
 * Keeps a one-line text and its caret, a byte offset, in step through typing, editing keys and
 * focus, and copies both to a label at layout. New text goes through fit, which filters it by
 * content type and cuts it to the limit, before it reaches text_. Changes by set_text, typing or
 * deleting end in changed, which runs the plain callback before the bound action; unfocus keeps
 * the same order when an edit ends.
 */
#include "platform/ui/input_field.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/utf8.hpp"

namespace manja::ui {
namespace {

bool is_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool is_letter_or_digit(char32_t c) {
    return is_digit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

// `at` is the byte where cp would land. The sign and point checks look at text_ as it is before
// the insertion.
bool InputField::accepts(char32_t cp, std::size_t at) const {
    // One line: no control characters, and so no line breaks.
    if (cp < 0x20 || cp == 0x7F) return false;
    switch (content_type) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Alphanumeric:
            return is_letter_or_digit(cp);
        case ContentType::IntegerNumber:
            return is_digit(cp) || (cp == U'-' && at == 0 && !text_.starts_with('-'));
        case ContentType::DecimalNumber:
            if (is_digit(cp)) return true;
            if (cp == U'-') return at == 0 && !text_.starts_with('-');
            return cp == U'.' && text_.find('.') == std::string::npos;
    }
    return false;
}

std::string InputField::fit(std::string_view in, std::size_t at) const {
    std::string out;
    std::size_t room = SIZE_MAX;
    if (character_limit > 0) {
        const std::size_t have = utf8_length(text_);
        const auto limit = static_cast<std::size_t>(character_limit);
        // The text can already be longer than a limit lowered later; the test keeps the unsigned
        // subtraction from wrapping round to a huge room.
        room = have >= limit ? 0 : limit - have;
    }
    bool minus = false, dot = false;
    for (std::size_t pos = 0; pos < in.size() && room > 0;) {
        const char32_t cp = decode_utf8(in, pos);
        // Signs and points count once across what is typed in one go, too.
        if (cp == U'-' && (minus || !out.empty())) continue;
        if (cp == U'.' && dot) continue;
        // Refused characters use up no room: an empty integer field with limit 3 turns "1a2b3c4"
        // into "123".
        if (!accepts(cp, at + out.size())) continue;
        minus = minus || cp == U'-';
        dot = dot || cp == U'.';
        append_utf8(out, cp);
        --room;
    }
    return out;
}

void InputField::set_text_without_notify(std::string_view text) {
    // fit counts what text_ holds, so the old text has to go first; otherwise a full field would
    // have no room for its replacement.
    text_.clear();
    caret_ = 0;
    const std::string fitted = fit(text, 0);
    text_ = fitted;
    caret_ = text_.size();
}

void InputField::set_text(std::string_view text) {
    const std::string before = text_;
    set_text_without_notify(text);
    // Compared after filtering, so input that boils down to the same text runs no actions.
    if (text_ != before) changed();
}

void InputField::set_caret(std::size_t byte) {
    if (byte >= text_.size()) {
        caret_ = text_.size();
        return;
    }
    // Onto a code point boundary.
    caret_ = utf8_prev(text_, utf8_next(text_, byte));
}

// Callers update text_ and caret_ first, so a callback that reads the field sees the new state.
void InputField::changed() {
    if (on_changed_) on_changed_(text_);
    changed_.run(*this, "text field");
}

void InputField::insert(std::string_view utf8) {
    if (read_only) return;
    const std::string add = fit(utf8, caret_);
    if (add.empty()) return;
    text_.insert(caret_, add);
    caret_ += add.size();
    changed();
}

// read_only stops only the two deleting keys; caret moves and Submit still work. Keys that delete
// nothing return without running the change actions.
void InputField::edit(TextEdit e) {
    switch (e) {
        case TextEdit::Backspace:
            if (read_only || caret_ == 0) return;
            {
                // A whole code point goes at once: in "aé" with the caret at 3, from is 1 and two
                // bytes are erased.
                const std::size_t from = utf8_prev(text_, caret_);
                text_.erase(from, caret_ - from);
                caret_ = from;
            }
            changed();
            return;
        case TextEdit::Delete:
            if (read_only || caret_ >= text_.size()) return;
            text_.erase(caret_, utf8_next(text_, caret_) - caret_);
            changed();
            return;
        case TextEdit::Left:
            caret_ = utf8_prev(text_, caret_);
            return;
        case TextEdit::Right:
            caret_ = utf8_next(text_, caret_);
            return;
        case TextEdit::Home:
            caret_ = 0;
            return;
        case TextEdit::End:
            caret_ = text_.size();
            return;
        case TextEdit::Submit:
            unfocus();
            return;
    }
}

void InputField::focus() {
    // Focusing a focused field again must not throw the caret to the end.
    if (focused_) return;
    focused_ = true;
    caret_ = text_.size();
}

void InputField::unfocus() {
    if (!focused_) return;
    // Cleared before the callbacks, so one that calls unfocus again returns at once and the edit
    // ends once.
    focused_ = false;
    if (text_component) text_component->hide_caret();
    if (on_end_edit_) on_end_edit_(text_);
    end_edit_.run(*this, "text field");
}

void InputField::laid_out(const ElementState& s) {
    Selectable::laid_out(s);
    if (placeholder) {
        const bool show = text_.empty();
        if (placeholder->active_self() != show) placeholder->set_active(show);
    }
    if (!text_component) return;
    // Typed angle brackets must show as typed, not act as tags.
    text_component->rich_text = false;
    std::size_t caret_at = caret_;
    if (content_type == ContentType::Password) {
        display_.assign(utf8_length(text_), '*');
        // Stars are one byte per code point, so the caret's byte offset becomes a code point
        // count: after "é" it is 2 in text_ but 1 in display_.
        caret_at = utf8_length(std::string_view(text_).substr(0, caret_));
    } else {
        display_ = text_;
    }
    // set_text keeps the layout when nothing changed.
    if (display_ != text_component->text()) text_component->set_text(display_);
    // At 0.85 blinks per second a cycle lasts about 1.18 s and the caret shows for its first half.
    // A rate of 0 or less keeps it steadily on.
    const bool blink_on = caret_blink_rate <= 0 || std::fmod(s.time * caret_blink_rate, 1.0) < 0.5;
    if (focused_ && blink_on) {
        text_component->show_caret(static_cast<std::uint32_t>(caret_at), caret_color, caret_width);
    } else {
        text_component->hide_caret();
    }
}

}  // namespace manja::ui
