/*
 * Lets callers search, create and destroy objects without holding an engine or scene. Because the
 * persistent scene is asked first, an object there hides one of the same name in the active scene;
 * the plural search joins both results.
 */
#include "platform/core/Objects.h"

namespace platform {

GameObject* Objects::Find(const std::string& name) {
  Engine& e = Engine::Current();
  if (GameObject* o = e.persistentScene().Find(name)) return o;
  return e.activeScene().Find(name);
}

GameObject* Objects::FindWithTag(const std::string& tag) {
  Engine& e = Engine::Current();
  if (GameObject* o = e.persistentScene().FindWithTag(tag)) return o;
  return e.activeScene().FindWithTag(tag);
}

std::vector<GameObject*> Objects::FindGameObjectsWithTag(const std::string& tag) {
  Engine& e = Engine::Current();
  std::vector<GameObject*> out = e.persistentScene().FindGameObjectsWithTag(tag);
  for (GameObject* o : e.activeScene().FindGameObjectsWithTag(tag)) out.push_back(o);
  return out;
}

GameObject* Objects::Create(const std::string& name, Transform* parent) {
  // A child is made in its parent's scene, which may be the persistent one.
  Scene& scene = parent ? *parent->gameObject()->scene() : Engine::Current().activeScene();
  return scene.CreateGameObject(name, parent);
}

void Objects::Destroy(GameObject* object) {
  // Handed to the scene that owns it, which need not be the active one.
  if (object) object->scene()->Destroy(object);
}

void Objects::DontDestroyOnLoad(GameObject* object) { Engine::Current().scenes().DontDestroyOnLoad(object); }

}  // namespace platform
