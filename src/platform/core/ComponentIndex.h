#pragma once
// Which objects of a scene hold a component of a searched type, so that a search by type
// touches only those instead of casting every component of every object. A type's list is
// built on its first search and then kept up to date as components are added and objects
// leave the scene. A list may still hold an object whose matching component has been removed
// or is going: searches check each candidate as they did every object.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;
class GameObject;

class ComponentIndex {
 public:
  using Matcher = bool (*)(const Component&);

  // The objects that may hold a `type`, in the scene's order.
  const std::vector<GameObject*>& Candidates(std::type_index type, Matcher matches,
                                             const std::vector<std::unique_ptr<GameObject>>& objects);
  void Added(GameObject& owner, const Component& component);
  // An object that joined at the end of the scene's order with its components.
  void Joined(GameObject& object);
  void Leave(const GameObject& object);
  // Drops every object that is about to be freed.
  void LeaveDestroyed();
  void Clear();

 private:
  struct Entry {
    std::type_index type;
    Matcher matches;
    std::vector<GameObject*> objects;
  };
  const std::vector<size_t>& EntriesMatching(const Component& component);
  static void Insert(std::vector<GameObject*>& list, GameObject& object);

  std::vector<Entry> entries_;
  // Which entries a component's own (most derived) type matches, so that adding one costs
  // no cast once its type has been seen.
  std::unordered_map<std::type_index, std::vector<size_t>> matchesOfType_;
};

}  // namespace platform
