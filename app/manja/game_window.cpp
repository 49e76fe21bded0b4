/*
 * Opens an SDL window with an OpenGL 3.3 core context and presents frames in it. open() builds the
 * object step by step and returns null with an error text at the first step that fails, leaving
 * the destructor to release whatever exists by then. Whether the driver accepted a swap interval
 * decides the pacing: with one, swap() just swaps; without one, it waits on the pacer first, and
 * the pacer's rate is read again after a full-screen toggle.
 */
#include "app/manja/game_window.hpp"

#include <epoxy/gl.h>

#include "platform/core/log.hpp"

namespace manja::app {

std::unique_ptr<GameWindow> GameWindow::open(const std::string& title, int width, int height,
                                             bool fullscreen, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL applies these attributes to windows and contexts created later, so they must be set
    // before SDL_CreateWindow. The reset drops values left by an earlier window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own (multisampled) buffer and copies it here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The object is made only once video has started, because its destructor gives that start
    // back. The early returns below rely on this to clean up.
    auto w = std::unique_ptr<GameWindow>(new GameWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Adaptive vsync where the driver has it, plain vsync otherwise. Without either (software
    // GL, some remote displays) the swap returns at once and the frame loop would spin.
    if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) {
        w->vsync_ = false;
        w->follow_display_rate();
        log::info(std::string("no vsync (") + SDL_GetError() + "): frames paced at " +
                  std::to_string(w->pacer_.rate_hz()) + " Hz");
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    log::info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              " on " + (renderer ? renderer : "?"));
    return w;
}

GameWindow::~GameWindow() {
    // The context goes before its window. Either may be null when open() gave up halfway.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::toggle_fullscreen() {
    if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log::warning(std::string("cannot switch full screen: ") + SDL_GetError());
    }
    if (!vsync_) follow_display_rate();
}

// Hands the pacer the refresh rate of the display the window is on now, or 0 when SDL cannot tell
// the display or its mode.
void GameWindow::follow_display_rate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
    pacer_.set_rate_hz(known ? mode.refresh_rate : 0);
}

void GameWindow::drawable_size(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

// Only the widths are compared: a 1280-wide window with a 2560-wide drawable gives 2.0. A zero
// width gives 1.0 instead of dividing by zero.
float GameWindow::pixel_ratio() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    return ww > 0 ? float(dw) / float(ww) : 1.0f;
}

void GameWindow::swap() {
    if (!vsync_) pacer_.wait_for_next_frame();
    SDL_GL_SwapWindow(window_);
}

}  // namespace manja::app
