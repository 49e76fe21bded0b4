#pragma once
// The count-down label to the tournament's fixed start, "01/07/2019 00:00:01" (read day first:
// 1 July 2019). That moment is long past, so the label shows negative components.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/component.hpp"

namespace manja::ui {
class Text;
}

namespace manja::frontend {

inline constexpr std::string_view kTournamentStartText = "01/07/2019 00:00:01";

// Local ticks of a "DD/MM/YYYY HH:MM:SS" text; 0 when it does not read.
std::int64_t parse_day_first(std::string_view text);

// The label for `span_ticks` from now to the start, in English or (language not 0) Portuguese.
std::string_view format_event_countdown(std::int64_t span_ticks, int language,
                                        std::array<char, 96>& out);

class Event_Timer : public Component {
  public:
    ui::Text* timerLabel = nullptr;
    std::int64_t startTime = 0;  // local ticks of the last refresh
    std::int64_t endTime = 0;    // local ticks of the tournament start

    void awake() override;
    void update() override;
};

}  // namespace manja::frontend
