#pragma once
// The driver's "social" commands: log in to an account through the same pages and forms a
// browser posts, list the friends panel with the friends' presence, read the login and the
// presence, send a challenge and answer one, open the tournament boards, log out.

#include <functional>
#include <string>
#include <vector>

namespace manja {
class World;
}

namespace manja::sim {

class SocialCommands {
  public:
    using Words = std::vector<std::string>;

    // `step` runs one frame of the session.
    SocialCommands(World& world, std::function<void()> step);

    // Runs "social ..."; answers go to `out`, a failure to `error`.
    void run(const Words& w, std::vector<std::string>& out, std::string& error);

  private:
    bool wait_for(const std::function<bool()>& done, double seconds);

    void cmd_login(const Words& w, std::vector<std::string>& out, std::string& error);
    void cmd_logout(std::string& error);
    void cmd_status(std::vector<std::string>& out);
    void cmd_friends(std::vector<std::string>& out, std::string& error);
    void cmd_challenge(const Words& w, std::string& error);
    void cmd_answer(bool accept, std::string& error);
    void cmd_boards(const Words& w, std::vector<std::string>& out, std::string& error);

    World& world_;
    std::function<void()> step_;
};

}  // namespace manja::sim
