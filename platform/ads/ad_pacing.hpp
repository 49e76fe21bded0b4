#pragma once
// Pacing of full-screen adverts, as mediation services cap a placement: none until the game
// starts the pacing (once the player has seen the home screen), then at most one per interval,
// counted from that start and from each advert shown. Times are the caller's seconds.

namespace manja::ads {

class AdPacing {
  public:
    explicit AdPacing(double interval_seconds = 0) : interval_(interval_seconds) {}

    double interval() const { return interval_; }
    void set_interval(double seconds) { interval_ = seconds > 0 ? seconds : 0; }

    // Adverts may come from one interval after `now`; a later call changes nothing.
    void start(double now);
    bool started() const { return started_; }
    void shown(double now) { last_ = now; }

    bool capped(double now) const { return !started_ || now - last_ < interval_; }
    // Seconds until an advert may be shown; 0 when one may, negative before the start.
    double seconds_left(double now) const;

  private:
    double interval_;
    bool started_ = false;
    double last_ = 0;
};

}  // namespace manja::ads
