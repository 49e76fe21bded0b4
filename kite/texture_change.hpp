#pragma once
// Chooses the material of a kite mesh, a reel or a computer character's clothes when a play
// scene starts. Computer kites wear the other regional mode's kites.

#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/material.hpp"

namespace manja::kite {

class RandomTail_Display;

class Texture_Change : public Component {
  public:
    // What this component dresses, tested in this order.
    bool Player_Kite = false;
    bool AI_Kite = false;
    bool Reel = false;
    bool AI_Character = false;
    // A computer kite in the offline room ignores the room's chosen kite.
    bool Extra_Random = false;
    // Which material slot of the renderer is replaced.
    int POS = 0;
    std::vector<render::Material> mats;
    std::vector<render::Material> New_Matirial;
    std::vector<render::Material> New_Matirial_Mode2;
    RandomTail_Display* AI_Trail_Script = nullptr;
    GameObject* India_Kite_10_Anim = nullptr;

    // Puts kite `number` of regional mode `mode`'s list (1: New_Matirial, 2: New_Matirial_Mode2)
    // on the mesh, and in mode 1 shows the extra object of kite 10. False, changing nothing, for
    // another mode or a number outside the list.
    bool wear_kite(int mode, int number);

    void start() override;

  private:
    // Writes material `number` of `list` into slot POS of the renderer; false when out of range.
    bool choose(const std::vector<render::Material>& list, int number);
    void apply();
    Sequence apply_again(int number);
};

}  // namespace manja::kite
