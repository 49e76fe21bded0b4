#pragma once
// Text typed by the player and the editing keys that go with it, in the order they came, for the
// text field that has the focus. Typed text is UTF-8 as the platform's text-input events give it;
// editing keys count every key repeat, which plain key states cannot show.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace manja {

enum class TextEdit : std::uint8_t { Backspace, Delete, Left, Right, Home, End, Submit };

struct TextEvent {
    enum class Kind : std::uint8_t { Text, Edit };
    Kind kind = Kind::Text;
    TextEdit edit = TextEdit::Backspace;  // for Kind::Edit
    std::uint32_t begin = 0;              // for Kind::Text: bytes of TextEntry::text()
    std::uint32_t length = 0;
};

class TextEntry {
  public:
    TextEntry();

    // Backend side: queued until the next frame.
    void type(std::string_view utf8);
    void edit(TextEdit edit);

    // Makes the queued entry this frame's; what this frame had is dropped.
    void new_frame();

    // This frame's entry.
    std::span<const TextEvent> events() const { return events_; }
    std::string_view text(const TextEvent& e) const {
        return std::string_view(text_).substr(e.begin, e.length);
    }
    // Everything typed this frame, editing keys left out.
    std::string_view text() const { return text_; }

  private:
    std::vector<TextEvent> events_, queued_events_;
    std::string text_, queued_text_;
};

}  // namespace manja
