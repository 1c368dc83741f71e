#pragma once
// Where the screen size lives: a system of the persistent scene, which lasts as long as the
// engine, so that each engine (and each test world) has its own screen.
#include "platform/core/SceneSystem.h"
#include "platform/core/Screen.h"

namespace platform {

class ScreenState : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

}  // namespace platform
