#pragma once
// What the online match manager tells the players' kites: the spawn points of the roles, the
// local player's spawn slot, every player's kite root and the hint arrows. The manager lives with
// the match, above the kites, so the kites see it through this face alone.

#include <array>
#include <vector>

namespace manja {
class GameObject;
}

namespace manja::kite {

class OnlineMatchLinks {
  public:
    // The online match's manager while its scene runs; null elsewhere.
    static inline OnlineMatchLinks* current = nullptr;

    // Spawn points: 0 for the master client, 1 and 2 for another player.
    std::array<GameObject*, 3> Player_POS{};
    // The local player's spawn slot.
    int Span_ID = 0;
    // The root objects of all players' kites in the room.
    std::vector<GameObject*> all_player;

    // Points the player to the side the opponent's kite comes in from (0 one side, else the other).
    virtual void Show_AI_Hint_Arrow(int val) = 0;

  protected:
    OnlineMatchLinks() = default;
    ~OnlineMatchLinks() = default;
};

}  // namespace manja::kite
