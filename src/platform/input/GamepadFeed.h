#pragma once
// Any SDL game controller into the input layer, source "gamepad": the left stick and the d-pad
// drive the two axes and hold the arrow keys; A jumps (Space), X punches (Z), Y kicks (X),
// B grabs (C), either shoulder defends (V), the right trigger powers up (P), Start and Back are
// Escape. Controllers can come and go while the game runs.
#include <array>
#include <map>

#include "platform/input/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

class Input;

class GamepadFeed {
 public:
  static constexpr const char* kSource = "gamepad";
  static constexpr float kDeadZone = 0.25f;

  explicit GamepadFeed(Input& input);
  ~GamepadFeed();
  GamepadFeed(const GamepadFeed&) = delete;
  GamepadFeed& operator=(const GamepadFeed&) = delete;

  bool Handle(const SDL_Event& event);
  int connected() const { return static_cast<int>(pads_.size()); }

  // The key a controller button stands for (KeyCode::None for others).
  static KeyCode MapButton(int button);

 private:
  void Update();
  Input& input_;
  bool ready_ = false;
  std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
  std::array<bool, static_cast<size_t>(KeyCode::Count)> buttons_{};
  float stickX_ = 0, stickY_ = 0, trigger_ = 0;
};

}  // namespace platform
