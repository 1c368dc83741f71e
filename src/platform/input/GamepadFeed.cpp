/*
 * Turns SDL controller events into key and axis writes under one input source. Handle records the
 * latest buttons, stick and trigger, and Update then writes the combined result to Input. That
 * state is shared by all connected controllers, not kept per controller.
 */
#include "platform/input/GamepadFeed.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace platform {

namespace {
bool IsArrow(KeyCode k) {
  return k == KeyCode::LeftArrow || k == KeyCode::RightArrow || k == KeyCode::UpArrow || k == KeyCode::DownArrow;
}
}  // namespace

GamepadFeed::GamepadFeed(Input& input, const GamepadBindings& bindings)
    : input_(input), triggerKey_(bindings.rightTrigger) {
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  for (const GamepadButtonBinding& b : bindings.buttons) {
    const int button = SDL_GameControllerGetButtonFromString(b.button.c_str());
    // Unknown names and empty bindings are skipped. If a button is listed twice, the later key
    // wins.
    if (button == SDL_CONTROLLER_BUTTON_INVALID || b.key == KeyCode::None) continue;
    keys_[button] = b.key;
    // Arrow keys stay out of this list because Update derives them from the axes; writing them
    // again would override the stick.
    if (!IsArrow(b.key) && std::find(boundKeys_.begin(), boundKeys_.end(), b.key) == boundKeys_.end()) {
      boundKeys_.push_back(b.key);
    }
  }
}

GamepadFeed::~GamepadFeed() {
  // Controllers are closed before their subsystem, which is released only if its start succeeded.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

KeyCode GamepadFeed::MapButton(int button) const {
  auto it = keys_.find(button);
  return it == keys_.end() ? KeyCode::None : it->second;
}

bool GamepadFeed::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        // An added event carries a device index but a removed one carries an instance id, so the
        // map uses the id to find the controller again.
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      // Clears the recorded state as well as the source, or the next Update would press the lost
      // controller's keys again.
      buttons_.fill(false);
      stickX_ = stickY_ = trigger_ = 0;
      input_.ClearSource(kSource);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const KeyCode k = MapButton(e.cbutton.button); k != KeyCode::None) {
        // Indexed by the bound key, not by the SDL button.
        buttons_[static_cast<size_t>(k)] = e.type == SDL_CONTROLLERBUTTONDOWN;
        Update();
      }
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = static_cast<float>(e.caxis.value) / 32767.0f;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = v;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -v;  // SDL's y grows downwards
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) trigger_ = v;
      Update();
      return true;
    }
    default:
      return false;
  }
}

void GamepadFeed::Update() {
  const auto b = [this](KeyCode k) { return buttons_[static_cast<size_t>(k)]; };
  const auto stick = [](float v) { return std::abs(v) < kDeadZone ? 0.0f : v; };
  float x = stick(stickX_), y = stick(stickY_);
  // The stick wins over the arrow buttons, which count only inside its dead zone; left and right
  // together cancel to 0.
  if (x == 0.0f) x = (b(KeyCode::RightArrow) ? 1.0f : 0.0f) - (b(KeyCode::LeftArrow) ? 1.0f : 0.0f);
  if (y == 0.0f) y = (b(KeyCode::UpArrow) ? 1.0f : 0.0f) - (b(KeyCode::DownArrow) ? 1.0f : 0.0f);
  input_.SetAxis(kSource, Input::kHorizontal, x);
  input_.SetAxis(kSource, Input::kVertical, y);
  // A stick at 0.3 moves the axis but holds no arrow key, while an arrow button gives 1 and does
  // both.
  input_.SetKey(kSource, KeyCode::RightArrow, x > 0.5f);
  input_.SetKey(kSource, KeyCode::LeftArrow, x < -0.5f);
  input_.SetKey(kSource, KeyCode::UpArrow, y > 0.5f);
  input_.SetKey(kSource, KeyCode::DownArrow, y < -0.5f);
  bool used = x != 0.0f || y != 0.0f || trigger_ > 0.5f;
  for (KeyCode k : boundKeys_) {
    // A key both a button and the trigger hold is down while either is.
    input_.SetKey(kSource, k, b(k) || (k == triggerKey_ && trigger_ > 0.5f));
    used = used || b(k);
  }
  // Noted only while something is in use, so a release or slight stick drift does not switch the
  // last device.
  if (used) input_.NoteKeys();
  // Written here only if the loop above has not done so; a second write from the trigger alone
  // would release a key its button still holds.
  if (triggerKey_ != KeyCode::None && !IsArrow(triggerKey_) &&
      std::find(boundKeys_.begin(), boundKeys_.end(), triggerKey_) == boundKeys_.end()) {
    input_.SetKey(kSource, triggerKey_, trigger_ > 0.5f);
  }
}

}  // namespace platform
