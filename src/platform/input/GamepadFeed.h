#pragma once
// Any SDL game controller into the input layer, source "gamepad": the left stick and the
// buttons bound to arrow keys drive the two axes and hold the arrow keys; every other button
// holds the key the game's bindings give it, and the right trigger its key. Controllers can
// come and go while the game runs.
#include <array>
#include <map>
#include <vector>

#include "platform/input/GamepadBindings.h"
#include "platform/input/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

class Input;

class GamepadFeed {
 public:
  static constexpr const char* kSource = "gamepad";
  static constexpr float kDeadZone = 0.25f;

  GamepadFeed(Input& input, const GamepadBindings& bindings);
  ~GamepadFeed();
  GamepadFeed(const GamepadFeed&) = delete;
  GamepadFeed& operator=(const GamepadFeed&) = delete;

  bool Handle(const SDL_Event& event);
  int connected() const { return static_cast<int>(pads_.size()); }

  // The key a controller button stands for (KeyCode::None for unbound ones).
  KeyCode MapButton(int button) const;

 private:
  void Update();
  Input& input_;
  bool ready_ = false;
  std::map<int, KeyCode> keys_;     // by SDL button
  std::vector<KeyCode> boundKeys_;  // the non-arrow keys some button holds
  KeyCode triggerKey_ = KeyCode::None;
  std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
  std::array<bool, static_cast<size_t>(KeyCode::Count)> buttons_{};
  float stickX_ = 0, stickY_ = 0, trigger_ = 0;
};

}  // namespace platform
