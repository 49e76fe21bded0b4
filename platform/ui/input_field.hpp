#pragma once
// A one-line text field. A press focuses it (the event system keeps one field focused); typed
// text goes in at the caret, editing keys move the caret or delete, Submit or a press elsewhere
// ends the edit. The text is capped at `character_limit` code points (0: no cap) and filtered
// by the content type. Its label shows the text (or stars for passwords), without markup, and
// the placeholder shows while the text is empty.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/text_entry.hpp"
#include "platform/ui/action.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace manja::ui {

enum class ContentType : std::uint8_t {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Password
};

class InputField : public Selectable {
  public:
    Text* text_component = nullptr;
    GameObject* placeholder = nullptr;
    int character_limit = 0;
    ContentType content_type = ContentType::Standard;
    bool read_only = false;
    Vec4 caret_color{0.2f, 0.2f, 0.2f, 1};
    float caret_width = 3;           // canvas units
    float caret_blink_rate = 0.85f;  // blinks per second

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit, filtered) and runs the change actions when it changed.
    void set_text(std::string_view text);
    void set_text_without_notify(std::string_view text);

    // Byte offset of the caret in the text.
    std::size_t caret() const { return caret_; }
    void set_caret(std::size_t byte);
    bool is_focused() const { return focused_; }

    // Editing, as the event system drives it while focused.
    void insert(std::string_view utf8);
    void edit(TextEdit edit);

    void bind_changed(Component& target, std::string operation, std::vector<Value> args = {}) {
        changed_.bind(target, std::move(operation), std::move(args));
    }
    void bind_changed(std::function<void(const std::string&)> fn) { on_changed_ = std::move(fn); }
    void bind_end_edit(Component& target, std::string operation, std::vector<Value> args = {}) {
        end_edit_.bind(target, std::move(operation), std::move(args));
    }
    void bind_end_edit(std::function<void(const std::string&)> fn) { on_end_edit_ = std::move(fn); }

    // Focus, as the event system gives and takes it; taking it ends the edit.
    void focus();
    void unfocus();

    void laid_out(const ElementState& s) override;

  private:
    bool accepts(char32_t cp, std::size_t at) const;
    // `in` filtered and cut so it fits at byte `at` of the text.
    std::string fit(std::string_view in, std::size_t at) const;
    void changed();

    std::string text_;
    std::string display_;
    std::size_t caret_ = 0;
    bool focused_ = false;
    Action changed_, end_edit_;
    std::function<void(const std::string&)> on_changed_, on_end_edit_;
};

}  // namespace manja::ui
