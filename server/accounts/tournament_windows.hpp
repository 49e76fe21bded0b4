#pragma once
// The day and week windows of the tournaments in the operator's time zone: a day starts at
// local midnight, a week on Monday at local midnight. Times are milliseconds since 1970 UTC.

#include <cstdint>
#include <memory>
#include <string>

namespace date {
class time_zone;
}

namespace manja::server::accounts {

struct Window {
    std::int64_t start_ms = 0;  // inclusive
    std::int64_t end_ms = 0;    // exclusive
};

enum class Board { Daily, Weekly };

class TournamentClock {
  public:
    // Throws std::runtime_error naming the zone when the system's zone data lacks it.
    explicit TournamentClock(const std::string& zone);

    Window current(Board board, std::int64_t now_ms) const;
    // The window that ended last before the current one (yesterday, last week).
    Window previous(Board board, std::int64_t now_ms) const;
    // "YYYY-MM-DD HH:MM:SS" in the zone.
    std::string local_text(std::int64_t ms) const;
    const std::string& zone_name() const { return name_; }

  private:
    std::string name_;
    const date::time_zone* zone_;
};

}  // namespace manja::server::accounts
