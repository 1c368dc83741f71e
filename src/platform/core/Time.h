#pragma once
// Game and real time. The engine owns one TimeState; Time is the facade over it.

namespace platform {

struct TimeState {
  float deltaTime = 0.0f;  // scaled; fixedDeltaTime inside physics-step updates
  float unscaledDeltaTime = 0.0f;
  float time = 0.0f;      // scaled game time
  float realtime = 0.0f;  // unscaled time since start
  float timeScale = 1.0f;
  float fixedAccumulator = 0.0f;
  float frameDeltaTime = 0.0f;  // the frame's scaled delta, restored after physics steps
  int frameCount = 0;
  bool inFixedStep = false;
  static constexpr float fixedDeltaTime = 0.02f;
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float realtimeSinceStartup();
  static float fixedDeltaTime() { return TimeState::fixedDeltaTime; }
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
};

}  // namespace platform
