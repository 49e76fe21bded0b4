#pragma once
// Clips everything below its object to the object's rect (screen-aligned box), for scrolling
// lists. Touches outside it do not reach the clipped content either.

#include "platform/ui/element.hpp"

namespace manja::ui {

class RectMask : public Element {
  public:
    void modify(Placement& p) override { p.clip_children = true; }
};

}  // namespace manja::ui
