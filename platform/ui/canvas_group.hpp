#pragma once
// Fades and locks a whole branch of the UI: its alpha multiplies every graphic below, and it
// can make the branch's controls non-interactive or let touches pass through it.

#include "platform/ui/element.hpp"

namespace manja::ui {

class CanvasGroup : public Element {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocks_raycasts = true;

    void modify(Placement& p) override {
        p.alpha *= alpha;
        p.interactable = p.interactable && interactable;
        p.blocks_raycasts = p.blocks_raycasts && blocks_raycasts;
    }
};

}  // namespace manja::ui
