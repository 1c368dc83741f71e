/*
 * Owns the clock, the random generator and the scenes, holds the attached services, and drives
 * each frame from input through physics steps, updates, animation and rendering to destruction and
 * scene changes. The constructor makes the engine current and the destructor restores the previous
 * one, so nested engines have to end in reverse order. Within a frame, each scene stage runs for
 * the persistent scene before the active one.
 */
#include "platform/core/Engine.h"

#include <cassert>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)), previous_(g_current), random_(options_.seed) {
  // Set before the SceneManager is built, so that code run by its constructor can already call
  // Current.
  g_current = this;
  if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  // Scenes go first, while preferences, resources and input still exist for components that use
  // them as they are destroyed.
  scenes_.reset();
  if (prefs_ && flushPrefs_) flushPrefs_(*prefs_);
  prefs_.reset();
  resources_.reset();
  input_.reset();
  g_current = previous_;
}

Engine& Engine::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

std::filesystem::path Engine::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "orange-alley";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "orange-alley";
  }
  return std::filesystem::current_path() / "orange-alley-data";
}

namespace {
template <class T>
T& Attached(const std::shared_ptr<T>& service, const char* what) {
  if (!service) throw std::logic_error(std::string("this engine has no ") + what + " (build it with an EngineHost)");
  return *service;
}
}  // namespace

Input& Engine::input() { return Attached(input_, "input"); }
Resources& Engine::resources() { return Attached(resources_, "resources"); }

Preferences& Engine::prefs() {
  if (!prefs_ && makePrefs_) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    prefs_ = makePrefs_();
  }
  return Attached(prefs_, "preferences");
}

void Engine::AttachInput(std::shared_ptr<Input> input, std::function<void()> latch) {
  input_ = std::move(input);
  latchInput_ = std::move(latch);
}

void Engine::AttachResources(std::shared_ptr<Resources> resources) { resources_ = std::move(resources); }

void Engine::AttachPrefs(std::function<std::shared_ptr<Preferences>()> make, std::function<void(Preferences&)> flush) {
  makePrefs_ = std::move(make);
  flushPrefs_ = std::move(flush);
}

Scene& Engine::activeScene() { return scenes_->active(); }
Scene& Engine::persistentScene() { return scenes_->persistent(); }

void Engine::StepPhysics() {
  const float dt = TimeState::fixedDeltaTime;
  // Spends accumulated game time in whole steps and carries the rest over: with a step of 0.02,
  // 0.05 runs two steps and leaves 0.01. The 1e-6 slack still runs a step that rounding left just
  // short.
  while (time_.fixedAccumulator >= dt - 1e-6f) {
    time_.fixedAccumulator -= dt;
    time_.inFixedStep = true;
    // Code inside a step reads the step length as deltaTime; the frame's own value is put back
    // afterwards.
    time_.deltaTime = dt;
    for (Scene* s : {&persistentScene(), &activeScene()}) s->RunFixedUpdate();
    for (Scene* s : {&persistentScene(), &activeScene()}) s->RunSystemsFixedStep(dt);
    time_.inFixedStep = false;
    time_.deltaTime = time_.frameDeltaTime;
  }
}

void Engine::Frame(float unscaledDelta) {
  inFrame_ = true;
  // A negative delta becomes 0 and a long stall is cut to the maximum, which also limits the
  // physics steps that follow.
  const float unscaled = std::min(std::max(0.0f, unscaledDelta), TimeState::maximumDeltaTime);
  time_.unscaledDeltaTime = unscaled;
  time_.frameDeltaTime = unscaled * time_.timeScale;
  time_.deltaTime = time_.frameDeltaTime;
  time_.time += time_.deltaTime;
  time_.realtime += unscaled;
  time_.fixedAccumulator += time_.deltaTime;

  // 1. input: the feeds write this frame's raw state, then its edges are latched.
  for (auto& feed : beforeFrame) feed();
  if (latchInput_) latchInput_();
  // 2. physics steps
  StepPhysics();
  Scene* scenes[] = {&persistentScene(), &activeScene()};
  // 3.-7.
  for (Scene* s : scenes) s->RunStart();
  for (Scene* s : scenes) s->RunUpdate();
  for (Scene* s : scenes) s->RunScheduler();
  for (Scene* s : scenes) s->RunSystemsAnimate(time_.deltaTime);
  for (Scene* s : scenes) s->RunLateUpdate();
  // 8.
  if (onRender) onRender();
  for (Scene* s : scenes) s->FlushDestroys();
  // Comes after the last use of the scene pointers taken above.
  scenes_->ProcessPending();
  ++time_.frameCount;
  inFrame_ = false;
}

void Engine::RunFrames(int frames, float dt) {
  // Quit is checked between frames, so the frame that requests it still finishes.
  for (int i = 0; i < frames && !quitRequested_; ++i) Frame(dt);
}

void Engine::OnSceneLoaded(Scene& scene) {
  for (auto& fn : sceneLoaded) fn(scene);
}

}  // namespace platform
