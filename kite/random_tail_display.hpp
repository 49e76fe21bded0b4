#pragma once
// Shows one of a kite's tails and hangs it where the kite's shape wants it.

#include <vector>

#include "platform/core/component.hpp"

namespace manja::kite {

class RandomTail_Display : public Component {
  public:
    std::vector<GameObject*> All_Tail_Obj;
    // This is a computer kite's tail; it is placed by AI_Kite_ID.
    bool AI_Trail = false;
    int AI_Kite_ID = 0;
    // The tail chosen when the kite was created.
    int randomTail = 0;
    // The kite number the player's tail was placed for.
    int Player_Selected_Kite = 0;

    // Shows a tail (tail `tailNumber` online, a fresh random one otherwise) and places it.
    void tailManager(int tailNumber, int Mode_Id, int kite);

    void awake() override;

  private:
    void hide_all();
    void show(int index);
};

}  // namespace manja::kite
