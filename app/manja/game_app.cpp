#include "app/manja/game_app.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <random>
#include <string>

#include <unistd.h>

#include "app/assembly/assembled_world.hpp"
#include "app/manja/game_window.hpp"
#include "app/manja/input_recorder.hpp"
#include "app/manja/input_tap.hpp"
#include "app/manja/online_service.hpp"
#include "app/manja/sdl_input.hpp"
#include "app/manja/toast_overlay.hpp"
#include "bot/player_bot.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/desktop_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/prefs/prefs_path.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/screen_capture.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/scene_list.hpp"
#include "social/social_services.hpp"
#include "state/pref_keys.hpp"
#include "state/save_problem_notice.hpp"

namespace manja::app {
namespace {

// The scene a plain start opens: the loading scene once the game has one.
// The home screen once it exists; until then the play area, the game's real scene.
const char* first_scene(World& world) {
    for (const char* name : {"HomeScreen", "PlayArea"}) {
        if (world.scenes().has_scene(name)) return name;
    }
    return "Sandbox";
}

}  // namespace

GameApp::GameApp(const AppOptions& options) : options_(options) {}

GameApp::~GameApp() {
    // The world goes before the services it uses, and the GL objects before their context.
    bot_.reset();
    save_notice_.reset();
    bridge_.reset();
    tap_.reset();
    social_.reset();
    online_.reset();
    game_.reset();
    renderer_.reset();
    recorder_.reset();
    window_.reset();
    SDL_Quit();
    if (!demo_dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(demo_dir_, ec);
    }
}

bool GameApp::start(std::string& error) {
    // A player's window keeps only the problems; MANJA_LOG_LEVEL=info shows everything.
    log::set_default_level(log::Level::Warning);
    // Mouse clicks are the mouse; a touch screen's touches are touches, not also clicks.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A recording that cannot be written is said before the window opens.
    if (!options_.record.empty()) {
        recorder_ = InputRecorder::open(options_.record, error);
        if (!recorder_) return false;
    }
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    window_ =
        GameWindow::open("Manja", options_.width, options_.height, options_.fullscreen, error);
    if (!window_) return false;
    render::gl::GlRendererOptions ro;
    ro.samples = 4;
    ro.present = true;
    renderer_ = render::gl::GlRenderer::create(ro, error);
    if (!renderer_) return false;

    const std::filesystem::path data = options_.demo && options_.data_dir.empty()
                                           ? demo_data_dir()
                                           : prefs::data_dir(options_.data_dir);
    prefs_ =
        std::make_unique<prefs::PrefStore>(prefs::PrefStore::open(data / prefs::kPrefsFileName));
    clock_ = std::make_unique<SystemClock>();
    device::DesktopDeviceOptions device_options;
    device_options.data_folder = data;
    device_ = std::make_unique<device::DesktopDevice>(device_options);
    capture_ = std::make_unique<render::ScreenCapture>();
    renderer_->set_screen_capture(capture_.get());

    // Each run draws its own room codes, opponents and prizes; the seed is logged so a session
    // can be replayed in the driver with --seed.
    const std::uint32_t seed = std::random_device{}();
    log::info("seed " + std::to_string(seed));
    game_ = assembly::assemble_world({.store = *prefs_,
                                      .clock = *clock_,
                                      .device = *device_,
                                      .audio = audio::open_audio_backend(),
                                      .capture = capture_.get(),
                                      .seed = seed,
                                      .sound_seed = 1});
    World& world = game_->world();
    Input& input = game_->input();
    std::string online_error;
    online_ = OnlineService::start(world, *prefs_, options_.server, data.string(), online_error);
    if (online_) {
        game_->use_net(&online_->client());
        log::info("multiplayer service: " + online_->address() +
                  (online_->embedded() ? " (the game's own)" : ""));
    } else {
        log::error("multiplayer service unavailable, playing offline: " + online_error);
    }
    social_ =
        social::make_social_services(world, *device_, *prefs_, online_ ? online_->address() : "",
                                     online_ ? online_->accounts_port() : 0, data);

    // The store is saved whenever the app is paused or quits.
    world.paused_signal().subscribe([this](bool paused) {
        if (paused) prefs_->save();
    });
    // The game may ask to quit itself (the exit dialog); the window then closes.
    world.quit_signal().subscribe([this] {
        prefs_->save();
        quit_raised_ = true;
        quit_ = true;
    });

    tap_ = std::make_unique<InputTap>(input);
    bridge_ = std::make_unique<SdlInputBridge>(*tap_, *window_);
    bridge_->sync_screen_size();
    SDL_StopTextInput();

    scenes::register_scenes(world);
    // Toasts show over every scene; the player hears at once when progress cannot be saved.
    ToastOverlay::create(world, *device_);
    save_notice_ = std::make_unique<state::SaveProblemNotice>(*prefs_, *device_);
    save_notice_->check_folder();
    if (options_.demo) start_demo();
    const std::string scene = options_.scene.empty()
                                  ? (options_.demo ? std::string("PlayArea") : first_scene(world))
                                  : options_.scene;
    if (!world.scenes().has_scene(scene)) {
        error = "no scene named " + scene;
        return false;
    }
    if (recorder_) {
        recorder_->begin(seed, *clock_, *prefs_, input.screen_width(), input.screen_height(),
                         scene);
        tap_->set_recorder(recorder_.get());
        log::info("recording the session to " + options_.record);
    }
    world.scenes().load(scene);
    return true;
}

std::filesystem::path GameApp::demo_data_dir() {
    // A throw-away progress, so watching the demo changes nothing of the player's.
    std::error_code ec;
    demo_dir_ = std::filesystem::temp_directory_path(ec) /
                ("manja-demo-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(demo_dir_, ec);
    std::filesystem::create_directories(demo_dir_, ec);
    return demo_dir_;
}

void GameApp::start_demo() {
    // Level 1 of the levels mode, as the home screen's level strip would open it.
    pref::ONLINE_MODE.set(*prefs_, 0);
    pref::MODE_SELECT.set(*prefs_, 2);
    pref::OFFLINE_ROOM_JOIN.set(*prefs_, 0);
    pref::LVL_NO.set(*prefs_, 1);
    if (!pref::IND_PAK_MODE_SELECT.stored_in(*prefs_)) pref::IND_PAK_MODE_SELECT.set(*prefs_, 1);
    bot_ = std::make_unique<bot::PlayerBot>(game_->world(), game_->input());
    bot_->replay = true;
    log::info("demo: the player bot plays level 1");
}

void GameApp::set_paused(bool focus_lost, bool minimised) {
    focus_lost_ = focus_lost;
    minimised_ = minimised;
    const bool paused = focus_lost_ || minimised_;
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) tap_->release_all();
    if (recorder_) recorder_->app_pause(paused);
    game_->world().application_pause(paused);
}

void GameApp::handle_window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            set_paused(true, minimised_);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            set_paused(false, minimised_);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            set_paused(focus_lost_, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            set_paused(focus_lost_, false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            bridge_->sync_screen_size();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
}

int GameApp::run() {
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = double(SDL_GetPerformanceFrequency());
    while (!quit_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quit_ = true;
            } else if (e.type == SDL_WINDOWEVENT) {
                handle_window_event(e.window);
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                window_->toggle_fullscreen();
                bridge_->handle(e);
            } else {
                bridge_->handle(e);
            }
        }
        if (quit_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = double(now - last) / ticks;
        last = now;
        game_->net().service();
        if (bot_) bot_->tick(dt);
        game_->world().step_frame(dt);
        if (recorder_) recorder_->frame(dt);
        // The platform's text input (and a phone's keyboard) only while a text field is focused.
        if (game_->events().wants_text_input() != text_input_) {
            text_input_ = !text_input_;
            if (text_input_) {
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        }
        if (minimised_) {
            SDL_Delay(50);  // nothing to show: do not spin
            continue;
        }
        int w = 0, h = 0;
        window_->drawable_size(w, h);
        renderer_->render(game_->world(), std::max(w, 1), std::max(h, 1));
        window_->swap();
    }
    // Taken before the quit notifications, which raise the quit signal themselves.
    const bool window_quit = !quit_raised_;
    if (window_quit) {
        if (recorder_) recorder_->app_quit();
        game_->world().application_quit();
    }
    if (recorder_) {
        recorder_->finish();
        if (recorder_->failed()) return 1;
    }
    return 0;
}

}  // namespace manja::app
