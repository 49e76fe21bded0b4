#pragma once
// The game's window: resizable, high-DPI aware, with an OpenGL 3.3 core context and vsync, and
// a full-screen switch (the desktop's own resolution, so switching is instant).

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace manja::app {

class GameWindow {
  public:
    // Nothing, with `error` set, when SDL's video or the GL context cannot start.
    static std::unique_ptr<GameWindow> open(const std::string& title, int width, int height,
                                            bool fullscreen, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void toggle_fullscreen();
    bool fullscreen() const;
    // Pixels of the GL drawable (larger than the window's size on a high-DPI screen).
    void drawable_size(int& width, int& height) const;
    // Drawable pixels per window coordinate, for mouse positions.
    float pixel_ratio() const;
    void swap();
    SDL_Window* sdl() const { return window_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }

  private:
    GameWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace manja::app
