#pragma once
// The window's way into the game's input: every event goes to the input and, while a session
// is recorded, to the recorder too, so the recording holds exactly what the game received.

#include <string_view>

#include "platform/input/input.hpp"

namespace manja::app {

class InputRecorder;

class InputTap {
  public:
    explicit InputTap(Input& input) : input_(input) {}

    // Null: nothing is recorded.
    void set_recorder(InputRecorder* recorder) { recorder_ = recorder; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }

    void set_screen_size(int width, int height);
    void touch_begin(TouchId id, float x, float y);
    void touch_move(TouchId id, float x, float y);
    void touch_end(TouchId id, float x, float y);
    void key_press(Key key);
    void key_release(Key key);
    void mouse_press(int button, float x, float y);
    void mouse_release(int button, float x, float y);
    void mouse_move(float x, float y);
    void text_input(std::string_view utf8);
    void text_edit(TextEdit edit);
    void release_all();

  private:
    Input& input_;
    InputRecorder* recorder_ = nullptr;
};

}  // namespace manja::app
