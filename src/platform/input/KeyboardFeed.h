#pragma once
// The keyboard (through SDL) into the input layer, source "keyboard": the arrow keys and WASD
// hold the arrow keys and drive the two axes; Z X C V P Space and Escape (and the Android back
// key) hold their keys.
#include <array>

#include "platform/input/KeyCode.h"

union SDL_Event;

namespace platform {

class Input;

class KeyboardFeed {
 public:
  static constexpr const char* kSource = "keyboard";
  explicit KeyboardFeed(Input& input) : input_(input) {}

  // Returns whether the event was a key this feed maps.
  bool Handle(const SDL_Event& event);
  // Lets go of every key (the window lost the focus, a text field took the keyboard).
  void ReleaseAll();

  // The key a keyboard scancode stands for (KeyCode::None for others).
  static KeyCode Map(int scancode);

 private:
  void UpdateAxes();
  Input& input_;
  std::array<bool, static_cast<size_t>(KeyCode::Count)> held_{};
};

}  // namespace platform
