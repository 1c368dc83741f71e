/*
 * Turns SDL key events into held keys and two axis values, written to Input under one source.
 * Handle maps the scancode, records the state in held_ and passes it on; UpdateAxes then works out
 * both axes from held_ alone, which is why ReleaseAll empties held_ along with the source.
 */
#include "platform/input/KeyboardFeed.h"

#include <SDL.h>

#include "platform/input/Input.h"

namespace platform {

KeyCode KeyboardFeed::Map(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_Z:
      return KeyCode::Z;
    case SDL_SCANCODE_X:
      return KeyCode::X;
    case SDL_SCANCODE_C:
      return KeyCode::C;
    case SDL_SCANCODE_V:
      return KeyCode::V;
    case SDL_SCANCODE_P:
      return KeyCode::P;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    default:
      return KeyCode::None;
  }
}

bool KeyboardFeed::Handle(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  const KeyCode key = Map(event.key.keysym.scancode);
  if (key == KeyCode::None) return false;
  // Auto-repeat changes nothing about a held key, so it counts as handled but must not reach
  // NoteKeys as a fresh press.
  if (event.key.repeat) return true;
  const bool down = event.type == SDL_KEYDOWN;
  held_[static_cast<size_t>(key)] = down;
  input_.SetKey(kSource, key, down);
  if (down) input_.NoteKeys();
  UpdateAxes();
  return true;
}

void KeyboardFeed::ReleaseAll() {
  held_.fill(false);
  input_.ClearSource(kSource);
}

void KeyboardFeed::UpdateAxes() {
  // Opposite keys cancel: Left and Right together give 1 - 1 = 0, and letting go of Left then
  // gives 1 - 0 = 1.
  const auto h = [this](KeyCode k) { return held_[static_cast<size_t>(k)] ? 1.0f : 0.0f; };
  input_.SetAxis(kSource, Input::kHorizontal, h(KeyCode::RightArrow) - h(KeyCode::LeftArrow));
  input_.SetAxis(kSource, Input::kVertical, h(KeyCode::UpArrow) - h(KeyCode::DownArrow));
}

}  // namespace platform
