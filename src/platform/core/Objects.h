#pragma once
// Facade over the current engine's scenes: searches cover the persistent scene and the
// active one (in that order); new objects go to the active scene.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace platform {

class Objects {
 public:
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);
  static void Destroy(GameObject* object);
  static void DontDestroyOnLoad(GameObject* object);

  template <class T>
  static T* FindObjectOfType() {
    Engine& e = Engine::Current();
    if (T* t = e.persistentScene().FindObjectOfType<T>()) return t;
    return e.activeScene().FindObjectOfType<T>();
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType() {
    Engine& e = Engine::Current();
    std::vector<T*> out = e.persistentScene().FindObjectsOfType<T>();
    for (T* t : e.activeScene().FindObjectsOfType<T>()) out.push_back(t);
    return out;
  }
};

}  // namespace platform
