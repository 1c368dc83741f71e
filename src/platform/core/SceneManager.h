#pragma once
// Scenes by name: each is made by a registered builder function. Loading replaces the
// active scene at the end of the frame; objects moved to the persistent scene stay.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"

namespace platform {

class Engine;
class Scene;
class GameObject;

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const;

  // Replaces the active scene at the end of this frame (at once when called outside a frame).
  void LoadScene(const std::string& name);
  // Builds the scene at the end of this frame and activates it at the end of a later one.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  Scene& active() { return *active_; }
  Scene& persistent() { return *persistent_; }
  // Keeps an object (and its subtree) across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // Called by the engine at the end of each frame.
  void ProcessPending();

 private:
  std::unique_ptr<Scene> Build(const std::string& name);
  void Switch(std::unique_ptr<Scene> next);

  Engine& engine_;
  std::map<std::string, Builder> builders_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pendingLoad_;
  std::string asyncName_;
  std::shared_ptr<AsyncOperation> asyncOp_;
  std::unique_ptr<Scene> asyncScene_;
};

}  // namespace platform
