#pragma once
// Stamps the room with the master client's server-clock time when the match scene comes up
// (room property "RoomTime", as text with every digit of the double), and keeps the room's
// match length.

#include "platform/core/component.hpp"

namespace manja::match {

class TimeManager : public Component {
  public:
    static constexpr const char* StartTimeKey = "RoomTime";

    // Minutes.
    int RoundDuration = 0;
    // Server-clock seconds of the stamp; on the master client only.
    double m_Refrence = 0;
    double currentTime = 0;

    void awake() override;
};

}  // namespace manja::match
