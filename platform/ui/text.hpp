#pragma once
// A text label. Its string may carry the rich-text tags the game uses ("<size=40>", "<color=red>");
// drawing them is the renderer's job.

#include <string>

#include "platform/core/component.hpp"

namespace manja::ui {

class Text : public Component {
  public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }

  private:
    std::string text_;
};

}  // namespace manja::ui
