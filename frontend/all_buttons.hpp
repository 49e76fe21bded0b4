#pragma once
// The layout editor's list of movable buttons: records their first layout once as the defaults,
// copies the edited places onto the real gameplay buttons, and puts the layout back to the
// defaults (which the play area does on the very first play).

#include <vector>

#include "platform/core/component.hpp"

namespace manja::frontend {

class ItemDrag;

class AllButtons : public Component {
  public:
    static inline AllButtons* Instance = nullptr;

    std::vector<ItemDrag*> allBt;
    // The gameplay buttons, in the order of allBt.
    std::vector<GameObject*> Gameplay_allBt;

    void CheckGameplayBT_POSITION();
    void ResetPosition();
    void DisableOtherSlider() {}
    float getData(const std::string& value) const;
    // Stores every button's first layout under its "XDefault", "YDefault", "SDefault" keys,
    // once per installation ("FirstTimeButton").
    void RecordDefaults();

    void awake() override;
    void start() override;
    void on_destroy() override;
};

}  // namespace manja::frontend
