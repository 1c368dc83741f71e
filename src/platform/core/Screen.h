#pragma once
// The size of the screen the game is shown on, in pixels. The window sets it when it opens and
// whenever it is resized; headless runs keep the 1920x1080 default, so layouts and camera
// views computed without a window match a full-HD screen.

namespace platform {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;

  static int width();
  static int height();
  static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
  // Sizes below 1 pixel are raised to 1.
  static void SetSize(int width, int height);
};

}  // namespace platform
