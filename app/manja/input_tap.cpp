/*
 * Passes each window event to the game's input and then, if a recorder is set, to the recorder
 * with the same values. Both pointers are borrowed, so a recorder has to be unset before it is
 * destroyed. An event sent straight to the input would still reach the game but be absent from the
 * recording, and a replay would drift from the session.
 */
#include "app/manja/input_tap.hpp"

#include "app/manja/input_recorder.hpp"

namespace manja::app {

void InputTap::set_screen_size(int width, int height) {
    input_.set_screen_size(width, height);
    if (recorder_) recorder_->screen_size(width, height);
}

void InputTap::touch_begin(TouchId id, float x, float y) {
    input_.touch_begin(id, x, y);
    if (recorder_) recorder_->touch_begin(id, x, y);
}

void InputTap::touch_move(TouchId id, float x, float y) {
    input_.touch_move(id, x, y);
    if (recorder_) recorder_->touch_move(id, x, y);
}

void InputTap::touch_end(TouchId id, float x, float y) {
    input_.touch_end(id, x, y);
    if (recorder_) recorder_->touch_end(id, x, y);
}

void InputTap::key_press(Key key) {
    input_.key_press(key);
    // Press and release share one recorder call, told apart by the flag; the mouse buttons work
    // the same way.
    if (recorder_) recorder_->key(key, true);
}

void InputTap::key_release(Key key) {
    input_.key_release(key);
    if (recorder_) recorder_->key(key, false);
}

void InputTap::mouse_press(int button, float x, float y) {
    input_.mouse_press(button, x, y);
    if (recorder_) recorder_->mouse_button(button, true, x, y);
}

void InputTap::mouse_release(int button, float x, float y) {
    input_.mouse_release(button, x, y);
    if (recorder_) recorder_->mouse_button(button, false, x, y);
}

void InputTap::mouse_move(float x, float y) {
    input_.mouse_move(x, y);
    if (recorder_) recorder_->mouse_move(x, y);
}

void InputTap::text_input(std::string_view utf8) {
    input_.text_input(utf8);
    if (recorder_) recorder_->text(utf8);
}

void InputTap::text_edit(TextEdit edit) {
    input_.text_edit(edit);
    if (recorder_) recorder_->text_edit(edit);
}

void InputTap::release_all() {
    input_.release_all();
    if (recorder_) recorder_->release_all();
}

}  // namespace manja::app
