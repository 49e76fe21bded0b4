#pragma once
// Whether the serving thread is falling behind. A pass of work (draining what arrived,
// answering it) that takes more than `busy_seconds` means datagrams waited that long: the server
// sheds load from then on, and stops only once it has been calm (no pass past half that) for
// `calm_seconds`, so it does not flap at the edge.

namespace manja::server {

class LoadWatch {
  public:
    enum class Change { None, Began, Ended };

    explicit LoadWatch(double busy_seconds, double calm_seconds = 1.0)
        : busy_(busy_seconds), calm_(calm_seconds) {}

    // A pass that has worked `seconds` so far; may be called in the middle of a long one.
    Change working(double seconds, double now) {
        if (seconds < busy_ / 2) return Change::None;
        last_busy_ = now;
        if (overloaded_ || seconds < busy_) return Change::None;
        overloaded_ = true;
        return Change::Began;
    }
    // The pass is over after `seconds` of work.
    Change pass_done(double seconds, double now) {
        if (working(seconds, now) == Change::Began) return Change::Began;
        if (!overloaded_ || now - last_busy_ < calm_) return Change::None;
        overloaded_ = false;
        return Change::Ended;
    }
    bool overloaded() const { return overloaded_; }

  private:
    double busy_;
    double calm_;
    bool overloaded_ = false;
    double last_busy_ = -1e9;
};

}  // namespace manja::server
