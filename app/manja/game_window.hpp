#pragma once
// The game's window: resizable, high-DPI aware, with an OpenGL 3.3 core context and vsync, and
// a full-screen switch (the desktop's own resolution, so switching is instant). Without vsync
// the swap paces itself to the display's rate, so a still screen does not spin the CPU.

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "app/manja/frame_pacer.hpp"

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
    // Presents the frame; without vsync, first waits for the frame's turn at the display rate.
    void swap();
    // False when the driver would not sync swaps to the display (the swap then paces itself).
    bool vsync() const { return vsync_; }
    SDL_Window* sdl() const { return window_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }

  private:
    GameWindow() = default;
    void follow_display_rate();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = true;
    FramePacer pacer_;
};

}  // namespace manja::app
