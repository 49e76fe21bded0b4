#pragma once
// Feeds SDL's mouse, touch, keyboard and text events to the game's input model, in the game's
// screen pixels (the drawable's pixels, origin bottom-left). Touches that SDL also reports as
// mouse events are taken once, as touches.

#include <SDL2/SDL.h>

#include <optional>

#include "platform/input/key.hpp"

namespace manja::app {

class GameWindow;
class InputTap;

// The game's key for an SDL key, if the game reads it.
std::optional<Key> key_from_sdl(SDL_Keycode key);

class SdlInputBridge {
  public:
    SdlInputBridge(InputTap& input, const GameWindow& window) : input_(input), window_(window) {}

    // Keeps the input's screen size in step with the drawable.
    void sync_screen_size();
    // True when the event was an input event (taken).
    bool handle(const SDL_Event& e);

  private:
    void key(const SDL_KeyboardEvent& k, bool down);

    InputTap& input_;
    const GameWindow& window_;
};

}  // namespace manja::app
