#pragma once
// A player that plays a level through the player's own controls only: it presses the buttons a
// player would, pushes the stick, taps the let-out key, and decides from what the screen shows
// (the kite where the camera sees it, the aiming ring and the arrows at the edge, the health bar
// of a fight, the cut counter and the end dialogs). It writes no field of the game.
//
// The owner calls tick() before every world frame; the bot queues its input for that frame.

#include <string>

#include "platform/core/math.hpp"

namespace manja {
class World;
class Input;
class GameObject;
}  // namespace manja

namespace manja::bot {

enum class BotResult { Playing, Won, Lost };

struct BotReport {
    int patches = 0;     // fights started
    int cuts = 0;        // opponents' kites cut
    int losses = 0;      // the player's kite cut
    double seconds = 0;  // of play, from the first frame of the level
    BotResult result = BotResult::Playing;
};

const char* result_name(BotResult r);

class PlayerBot {
  public:
    PlayerBot(World& world, Input& input);

    // When set, a finished level is restarted after a few seconds and played again (the demo).
    bool replay = false;

    // Looks at the screen and queues this frame's input. `dt` is the frame about to run.
    void tick(double dt);
    const BotReport& report() const { return report_; }
    bool finished() const { return report_.result != BotResult::Playing; }
    // Starts a fresh report (after a restart the window's demo plays on).
    void restart();

  private:
    GameObject* shown(const char* name) const;
    bool press(const char* button);
    void tap_let_out(double every);
    void steer(Vec2 direction);
    void hold_stick();
    bool kite_on_screen(Vec2& at) const;
    int cuts_shown() const;
    bool time_up() const;
    void watch_fight();
    void aim();

    World& world_;
    Input& input_;
    BotReport report_;
    double now_ = 0;
    double last_tap_ = -1;
    bool key_held_ = false;
    bool in_fight_ = false;
    int strings_fought_ = 0;
    bool kite_lost_ = false;
    Vec2 push_{0};
    double push_until_ = -1;
    bool stick_moved_ = false;
    double finished_at_ = -1;
};

}  // namespace manja::bot
