#pragma once
// Which objects of a scene carry each name and each tag, in the scene's order, so that a
// search by name or tag touches only those. Objects tell it when they are given a new name
// or tag; the scene tells it when objects come and go.
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class GameObject;

class LabelIndex {
 public:
  // An object that joined at the end of the scene's order.
  void Add(GameObject& object);
  void Relabel(GameObject& object);
  void Remove(const std::vector<GameObject*>& objects);
  void Clear();
  const std::vector<GameObject*>& Named(const std::string& name) const { return Of(byName_, name); }
  const std::vector<GameObject*>& Tagged(const std::string& tag) const { return Of(byTag_, tag); }

 private:
  using Lists = std::unordered_map<std::string, std::vector<GameObject*>>;
  static const std::vector<GameObject*>& Of(const Lists& lists, const std::string& label);
  static void Insert(Lists& lists, const std::string& label, GameObject& object);
  static void Erase(Lists& lists, const std::string& label, const GameObject& object);

  Lists byName_;
  Lists byTag_;
};

}  // namespace platform
