#pragma once
// One run of the windowed game: the window, the world assembled on the real clock, device and
// sound, and the frame loop: SDL events into the input, a world frame, a drawn frame, a swap.

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/manja/app_options.hpp"

namespace manja {
class SystemClock;
namespace prefs {
class PrefStore;
}
namespace device {
class DesktopDevice;
}
namespace assembly {
class AssembledWorld;
}
namespace state {
class SaveProblemNotice;
}
namespace render {
class ScreenCapture;
namespace gl {
class GlRenderer;
}
}  // namespace render
}  // namespace manja

namespace manja::bot {
class PlayerBot;
}

namespace manja::social {
class SocialServices;
}

namespace manja::app {

class GameWindow;
class InputRecorder;
class InputTap;
class SdlInputBridge;
class OnlineService;

class GameApp {
  public:
    explicit GameApp(const AppOptions& options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Opens the window and loads the first scene; false with `error` set when it cannot.
    bool start(std::string& error);
    // Runs frames until the window is closed. Returns the process's exit code.
    int run();

  private:
    void handle_window_event(const SDL_WindowEvent& e);
    void set_paused(bool focus_lost, bool minimised);
    // The demo's data folder and the level it opens.
    std::filesystem::path demo_data_dir();
    void start_demo();

    AppOptions options_;
    std::unique_ptr<prefs::PrefStore> prefs_;
    std::unique_ptr<SystemClock> clock_;
    std::unique_ptr<device::DesktopDevice> device_;
    std::unique_ptr<render::ScreenCapture> capture_;
    // Offline until the multiplayer service is reached.
    std::unique_ptr<assembly::AssembledWorld> game_;
    std::unique_ptr<OnlineService> online_;
    std::unique_ptr<social::SocialServices> social_;  // accounts, friends, tournaments
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<InputRecorder> recorder_;  // --record
    std::unique_ptr<InputTap> tap_;
    std::unique_ptr<SdlInputBridge> bridge_;
    std::unique_ptr<render::gl::GlRenderer> renderer_;
    std::unique_ptr<bot::PlayerBot> bot_;  // --demo
    std::filesystem::path demo_dir_;       // removed when the window closes
    std::unique_ptr<state::SaveProblemNotice> save_notice_;
    bool focus_lost_ = false;
    bool minimised_ = false;
    bool paused_ = false;
    bool quit_ = false;
    bool quit_raised_ = false;  // the game already raised its quit
    bool text_input_ = false;
};

}  // namespace manja::app
