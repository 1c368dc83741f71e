/*
 * Reads and sets the size kept in the ScreenState system of the persistent scene, which the first
 * access creates.
 */
#include "platform/core/Screen.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/ScreenState.h"

namespace platform {
namespace {
ScreenState& State() { return Engine::Current().persistentScene().System<ScreenState>(); }
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  s.width = std::max(1, width);
  // At least 1, so that aspect() doesn't divide by zero.
  s.height = std::max(1, height);
}

}  // namespace platform
