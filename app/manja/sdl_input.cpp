/*
 * Translates SDL events into calls on the input tap. handle() sorts events by type, converts
 * positions to drawable pixels and then to the input's own coordinates, and maps keys and buttons
 * through the tables above it. It returns true for every event type it deals with, even if that
 * event is dropped, and false for the rest. sync_screen_size() is separate and has to be called
 * for a resize to reach the input.
 */
#include "app/manja/sdl_input.hpp"

#include "app/manja/game_window.hpp"
#include "app/manja/input_tap.hpp"

namespace manja::app {

std::optional<Key> key_from_sdl(SDL_Keycode k) {
    // Letters and digits are mapped by distance, so Key must keep A to Z and Num0 to Num9 in
    // unbroken order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

namespace {

// Separate from key_from_sdl() because a key can be both: Backspace, Left, Right and Return yield
// an edit and a key press, while Delete, Home and End only edit.
std::optional<TextEdit> text_edit_from_sdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE:
            return TextEdit::Backspace;
        case SDLK_DELETE:
            return TextEdit::Delete;
        case SDLK_LEFT:
            return TextEdit::Left;
        case SDLK_RIGHT:
            return TextEdit::Right;
        case SDLK_HOME:
            return TextEdit::Home;
        case SDLK_END:
            return TextEdit::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return TextEdit::Submit;
        default:
            return std::nullopt;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the input gets left 0, right 1, middle
// 2, so subtracting one would swap right and middle. Unknown buttons give -1, which handle()
// drops.
int mouse_button(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

}  // namespace

void SdlInputBridge::sync_screen_size() {
    int w = 0, h = 0;
    window_.drawable_size(w, h);
    // Passing on only real changes keeps repeated "screen" lines out of a recording, where each
    // would also cut a run of frames.
    if (w != input_.input().screen_width() || h != input_.input().screen_height()) {
        input_.set_screen_size(w, h);
    }
}

void SdlInputBridge::key(const SDL_KeyboardEvent& k, bool down) {
    if (down) {
        // Every repeat edits text; only the first press is a key press.
        if (const auto edit = text_edit_from_sdl(k.keysym.sym)) input_.text_edit(*edit);
        if (k.repeat) return;
    }
    const auto key = key_from_sdl(k.keysym.sym);
    if (!key) return;
    if (down) {
        input_.key_press(*key);
    } else {
        input_.key_release(*key);
    }
}

bool SdlInputBridge::handle(const SDL_Event& e) {
    const float ratio = window_.pixel_ratio();
    auto at = [&](int x, int y) {
        // SDL reports the mouse in window coordinates: at a ratio of 2, x = 100 becomes drawable
        // pixel 200.
        return input_.input().from_top_left(float(x) * ratio, float(y) * ratio);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
            key(e.key, true);
            return true;
        case SDL_KEYUP:
            key(e.key, false);
            return true;
        case SDL_TEXTINPUT:
            input_.text_input(e.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // taken as a touch
            const int b = mouse_button(e.button.button);
            if (b < 0) return true;
            const Vec2 p = at(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                input_.mouse_press(b, p.x, p.y);
            } else {
                input_.mouse_release(b, p.x, p.y);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            // SDL also sends touches as made-up mouse events; taking both would count one finger
            // twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            const Vec2 p = at(e.motion.x, e.motion.y);
            input_.mouse_move(p.x, p.y);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            window_.drawable_size(w, h);
            // Finger positions are fractions of the window, so they scale by the drawable size and
            // not by the ratio: 0.5 of a 2560-wide drawable is 1280.
            const Vec2 p =
                input_.input().from_top_left(e.tfinger.x * float(w), e.tfinger.y * float(h));
            // Finger ids are per device; fold the device in so two screens never share one.
            const TouchId id = TouchId(e.tfinger.fingerId) ^ (TouchId(e.tfinger.touchId) << 32);
            // The id is worked out once for all three phases, so a finger's moves and end match
            // its begin.
            if (e.type == SDL_FINGERDOWN) {
                input_.touch_begin(id, p.x, p.y);
            } else if (e.type == SDL_FINGERMOTION) {
                input_.touch_move(id, p.x, p.y);
            } else {
                input_.touch_end(id, p.x, p.y);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace manja::app
