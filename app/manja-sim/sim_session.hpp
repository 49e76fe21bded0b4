#pragma once
// One run of the headless driver: the world assembled on a virtual clock, a recording device and
// the null sound backend, the scenes, and the interpreter of the driver's commands.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/manja-sim/sim_options.hpp"

namespace manja {
class World;
class GameObject;
class VirtualClock;
class Input;
namespace prefs {
class PrefStore;
}
namespace device {
class RecordingDevice;
}
namespace assembly {
class AssembledWorld;
}
namespace state {
class SaveProblemNotice;
}
}  // namespace manja

namespace manja::social {
class SocialServices;
}

namespace manja::sim {

class RenderCommands;
class NetCommands;
class SocialCommands;

class SimSession {
  public:
    explicit SimSession(const SimOptions& options);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Runs one command line and appends its JSON answers (if any) to `out`.
    void run(std::string_view line, std::vector<std::string>& out);
    // Ends the run as an app quit does: quit notifications, then the store is saved.
    void finish();

    // The commands' list of usage and help lines, as --help shows it.
    static std::string commands_help();

    bool quit_requested() const { return quit_; }
    int error_count() const { return errors_; }
    World& world();
    prefs::PrefStore& prefs() { return *prefs_; }
    Input& input();
    // Runs `n` frames of `dt` seconds, as "frames N DT" does.
    void frames(int n, double dt);

  private:
    using Words = std::vector<std::string>;
    struct Command {
        std::string_view name;                                             // the first word
        std::string_view args;                                             // the rest of the usage
        std::string_view help;                                             // lines apart by '\n'
        void (SimSession::*run)(const Words&, std::vector<std::string>&);  // null: a further form
    };
    static std::span<const Command> commands();
    static const Command* command_named(std::string_view name);
    void dispatch(const Words& w, std::vector<std::string>& out);
    void error(std::vector<std::string>& out, const std::string& message);

    void cmd_load(const Words& w, std::vector<std::string>& out);
    void cmd_scene(const Words& w, std::vector<std::string>& out);
    void cmd_frames(const Words& w, std::vector<std::string>& out);
    void cmd_wait(const Words& w, std::vector<std::string>& out);
    void cmd_type(const Words& w, std::vector<std::string>& out);
    void cmd_edit(const Words& w, std::vector<std::string>& out);
    void cmd_release(const Words& w, std::vector<std::string>& out);
    void cmd_seed(const Words& w, std::vector<std::string>& out);
    void cmd_net(const Words& w, std::vector<std::string>& out);
    void cmd_social(const Words& w, std::vector<std::string>& out);
    void cmd_quit(const Words& w, std::vector<std::string>& out);
    void cmd_pref(const Words& w, std::vector<std::string>& out);
    void cmd_prefs(const Words& w, std::vector<std::string>& out);
    void cmd_call(const Words& w, std::vector<std::string>& out);
    void cmd_get(const Words& w, std::vector<std::string>& out);
    void cmd_set(const Words& w, std::vector<std::string>& out);
    void cmd_list(const Words& w, std::vector<std::string>& out);
    void cmd_find(const Words& w, std::vector<std::string>& out);
    void cmd_text(const Words& w, std::vector<std::string>& out);
    void cmd_click(const Words& w, std::vector<std::string>& out);
    void cmd_key(const Words& w, std::vector<std::string>& out);
    void cmd_touch(const Words& w, std::vector<std::string>& out);
    void cmd_mouse(const Words& w, std::vector<std::string>& out);
    void cmd_screen(const Words& w, std::vector<std::string>& out);
    void cmd_swipe(const Words& w, std::vector<std::string>& out);
    void cmd_joystick(const Words& w, std::vector<std::string>& out);
    void cmd_app(const Words& w, std::vector<std::string>& out);
    void cmd_clock(const Words& w, std::vector<std::string>& out);
    void cmd_log(const Words& w, std::vector<std::string>& out);
    void cmd_screenshot(const Words& w, std::vector<std::string>& out);

    // An object by name, active ones first, inactive ones too.
    GameObject* object_named(const std::string& name) const;

    std::unique_ptr<prefs::PrefStore> prefs_;
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<device::RecordingDevice> device_;
    std::unique_ptr<RenderCommands> render_;  // with --render only
    std::unique_ptr<assembly::AssembledWorld> game_;
    // The "net" commands; they may switch the world to a real service's client.
    std::unique_ptr<NetCommands> net_commands_;
    std::unique_ptr<social::SocialServices> social_;  // accounts, friends, tournaments
    std::unique_ptr<SocialCommands> social_commands_;
    std::unique_ptr<state::SaveProblemNotice> save_notice_;
    bool quit_ = false;
    bool finished_ = false;
    int errors_ = 0;
};

}  // namespace manja::sim
