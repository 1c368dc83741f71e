/*
 * Holds the persistent and the active scene and replaces the active one with scenes made by
 * registered builders. Within a frame, load requests are only noted, and ProcessPending carries
 * them out. A plain load is built and switched in one such call; an async load needs at least two,
 * one to build and a later one to switch.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(engine, "Untitled")) {
  persistent_->Activate();
  active_->Activate();
}

SceneManager::~SceneManager() {
  // Each scene's hooks run while it is still reachable as the active or persistent scene.
  asyncScene_.reset();
  // Both scenes unload before either is freed, so hooks of one can still reach the other.
  active_->Unload();
  persistent_->Unload();
  active_.reset();
  persistent_.reset();
}

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::Has(const std::string& name) const { return builders_.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // A second request in the same frame overwrites the first, so the last one wins.
  pendingLoad_ = name;
  if (!engine_.inFrame()) ProcessPending();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    op->isDone = true;
    return op;
  }
  asyncName_ = name;
  asyncOp_ = op;
  // A new async request replaces an unfinished one and drops the scene already built for it.
  asyncScene_.reset();
  return op;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
  auto scene = std::make_unique<Scene>(engine_, name);
  // The scene isn't live while its builder runs, so the hooks wait for Activate in Switch.
  builders_.at(name)(*scene);
  return scene;
}

void SceneManager::Switch(std::unique_ptr<Scene> next) {
  // The old scene ends first, while it is still the active one, so that nothing in it sees
  // the new one; then it is freed.
  active_->Unload();
  active_ = std::move(next);
  active_->Activate();
  engine_.OnSceneLoaded(*active_);
}

void SceneManager::ProcessPending() {
  if (!pendingLoad_.empty()) {
    // Cleared before the switch, so a load requested by a hook during it isn't lost.
    const std::string name = std::exchange(pendingLoad_, {});
    Switch(Build(name));
    return;
  }
  if (!asyncOp_) return;
  if (!asyncScene_) {
    asyncScene_ = Build(asyncName_);
    asyncOp_->progress = 0.9f;
    return;
  }
  // The built scene waits here, frame after frame, until its holder allows activation.
  if (!asyncOp_->allowSceneActivation) return;
  std::shared_ptr<AsyncOperation> op = std::exchange(asyncOp_, {});
  Switch(std::move(asyncScene_));
  op->progress = 1.0f;
  op->isDone = true;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  Scene* from = object->scene();
  if (from == persistent_.get()) return;
  // The whole tree moves, from its topmost object down, even when a child was passed.
  from->MoveTo(object->transform()->root()->gameObject(), *persistent_);
}

}  // namespace platform
