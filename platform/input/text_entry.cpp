#include "platform/input/text_entry.hpp"

namespace manja {
namespace {

// Far more than a frame of typing, so entry never allocates in play.
constexpr std::size_t kEventCapacity = 64;
constexpr std::size_t kTextCapacity = 256;
// A backend that floods text (a paste into a stalled game) is cut off here.
constexpr std::size_t kMaxQueuedText = 4096;

}  // namespace

TextEntry::TextEntry() {
    events_.reserve(kEventCapacity);
    queued_events_.reserve(kEventCapacity);
    text_.reserve(kTextCapacity);
    queued_text_.reserve(kTextCapacity);
}

void TextEntry::type(std::string_view utf8) {
    if (utf8.empty() || queued_text_.size() + utf8.size() > kMaxQueuedText) return;
    TextEvent e;
    e.kind = TextEvent::Kind::Text;
    e.begin = static_cast<std::uint32_t>(queued_text_.size());
    e.length = static_cast<std::uint32_t>(utf8.size());
    queued_text_.append(utf8);
    queued_events_.push_back(e);
}

void TextEntry::edit(TextEdit edit) {
    if (queued_events_.size() >= kMaxQueuedText) return;
    TextEvent e;
    e.kind = TextEvent::Kind::Edit;
    e.edit = edit;
    queued_events_.push_back(e);
}

void TextEntry::new_frame() {
    events_.swap(queued_events_);
    text_.swap(queued_text_);
    queued_events_.clear();
    queued_text_.clear();
}

}  // namespace manja
