#pragma once
// Progress of a background scene load. The new scene is built first (progress 0.9);
// it replaces the old one at the end of a frame once activation is allowed (progress 1).

namespace platform {

struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

}  // namespace platform
