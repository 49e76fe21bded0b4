#pragma once
// What the offline room's match manager tells the computer kites of its room: the opponent's
// kite, clothes and string, and the spawn points a replaced opponent kite comes back at. The
// manager lives with the match, above the kites, so the kites see it through this face alone.

#include <vector>

namespace manja {
class GameObject;
}

namespace manja::kite {

class OfflineRoomOpponent {
  public:
    // The offline room's manager while its scene runs; null elsewhere.
    static inline OfflineRoomOpponent* current = nullptr;

    // The opponent's spawn points; a re-created opponent kite uses the first two.
    std::vector<GameObject*> AI_POS;
    int AI_Spawn_ID = 0;
    // The opponent's kite design 1..39, clothing 0..4 and string 1..11.
    int AI_KITE_INDEX = 1;
    int AI_Character_Cloth_INDEX = 1;
    int AI_Dori_INDEX = 1;

    // Points the player to the side where the opponent's new kite comes in.
    virtual void Show_AI_Hint_Arrow() = 0;

  protected:
    OfflineRoomOpponent() = default;
    ~OfflineRoomOpponent() = default;
};

}  // namespace manja::kite
