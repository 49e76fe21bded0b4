#pragma once
// Creates a computer kite when the scene starts, and again whenever one of its kites is removed.

#include <string>

#include "platform/core/component.hpp"

namespace manja::kite {

class Kite_Spawner : public Component {
  public:
    // The template of a computer kite.
    std::string Kite_Prefeb;
    // The name each kite made here gets, so a script or a test can tell the kites apart.
    std::string kite_name;
    // The kites made here are the offline room's opponent (their room rolls and respawn).
    bool Offline_Room_AI = false;

    // A new kite at this spawner (levels).
    void Re_instantiate_Kite();
    // A new kite at a spawn point of the offline room; only with the offline room's manager.
    void Re_instantiate_Kite_Offline_Room();

    void start() override;

  private:
    GameObject* create_at(Vec3 position, Quat rotation);
};

}  // namespace manja::kite
