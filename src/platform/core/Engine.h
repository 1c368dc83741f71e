#pragma once
// The engine: time, random numbers and the scenes, and the frame that ticks them in a fixed
// order. Input, preferences and resources live in layers above this one; an EngineHost
// attaches them, and the engine only keeps and orders them. One engine is current at a time;
// the static facades (Time, Random, Input, PlayerPrefs, Resources, Objects) read the current one.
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
  virtual ~Engine();

  static Engine& Current();
  static bool HasCurrent();

  const EngineOptions& options() const { return options_; }
  TimeState& time() { return time_; }
  RandomGenerator& random() { return random_; }
  // The services above this layer; each throws std::logic_error when none is attached.
  Input& input();
  Preferences& prefs();
  Resources& resources();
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

  // Attached once by whoever builds the engine. A service is owned through a shared_ptr so
  // that this layer can hold (and destroy) it without knowing its type. `latch` runs after
  // the feeds in every frame; preferences are made on first use and flushed at shutdown.
  void AttachInput(std::shared_ptr<Input> input, std::function<void()> latch);
  void AttachResources(std::shared_ptr<Resources> resources);
  void AttachPrefs(std::function<std::shared_ptr<Preferences>()> make, std::function<void(Preferences&)> flush);

  void OnSceneLoaded(Scene& scene);
  static std::filesystem::path DefaultDataDir();

 private:
  void StepPhysics();

  EngineOptions options_;
  Engine* previous_ = nullptr;
  TimeState time_;
  RandomGenerator random_;
  std::shared_ptr<Input> input_;
  std::function<void()> latchInput_;
  std::shared_ptr<Preferences> prefs_;
  std::function<std::shared_ptr<Preferences>()> makePrefs_;
  std::function<void(Preferences&)> flushPrefs_;
  std::shared_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
};

}  // namespace platform
