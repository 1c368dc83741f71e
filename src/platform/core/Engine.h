#pragma once
// The engine: time, random numbers, input, preferences, resources and the scenes, and the
// frame that ticks them in a fixed order. One engine is current at a time; the static
// facades (Time, Random, Input, PlayerPrefs, Resources, Objects) read the current one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace platform {

class Input;
class Preferences;
class Resources;
class Scene;
class SceneManager;

struct EngineOptions {
  std::filesystem::path assetsDir = OA_DEFAULT_ASSETS;
  // Where preferences and logs live; empty: $XDG_DATA_HOME/orange-alley (or ~/.local/share/...).
  std::filesystem::path dataDir;
  uint32_t seed = 1;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static bool HasCurrent();

  const EngineOptions& options() const { return options_; }
  TimeState& time() { return time_; }
  RandomGenerator& random() { return random_; }
  Input& input() { return *input_; }
  Preferences& prefs();
  Resources& resources() { return *resources_; }
  SceneManager& scenes() { return *scenes_; }
  Scene& activeScene();
  Scene& persistentScene();

  // One frame of the given unscaled length, in the documented order.
  void Frame(float unscaledDelta);
  // Runs frames of a fixed length (headless runs use 1/60 s).
  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  bool inFrame() const { return inFrame_; }

  // Called first in every frame, before input is latched (input feeds write here).
  std::vector<std::function<void()>> beforeFrame;
  // Called in the render slot of every frame (window mode).
  std::function<void()> onRender;
  // Called after a scene has been activated.
  std::vector<std::function<void(Scene&)>> sceneLoaded;

  int targetFrameRate = -1;
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  void OnSceneLoaded(Scene& scene);
  static std::filesystem::path DefaultDataDir();

 private:
  void StepPhysics();

  EngineOptions options_;
  Engine* previous_ = nullptr;
  TimeState time_;
  RandomGenerator random_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
};

}  // namespace platform
