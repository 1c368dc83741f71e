#pragma once
// Where each object of a prototype tree went in a copy of it: designer values that point at
// objects of their own template (a weapon holder, a hit box's bone) are pointed at the same
// object of the copy. A pointer to anything outside the prototype becomes null, as a fresh
// decode would leave it.
#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

class GameObject;
class Transform;
class Component;

class CloneMap {
 public:
  void Add(const GameObject* from, GameObject* to) { objects_.Add(from, to); }
  void Add(const Transform* from, Transform* to) { transforms_.Add(from, to); }
  void Add(const Component* from, Component* to) { components_.Add(from, to); }
  void Reserve(size_t objects, size_t components) {
    objects_.pairs.reserve(objects);
    transforms_.pairs.reserve(objects);
    components_.pairs.reserve(components);
  }

  GameObject* Map(const GameObject* from) const { return objects_.Find(from); }
  Transform* Map(const Transform* from) const { return transforms_.Find(from); }
  Component* Map(const Component* from) const { return components_.Find(from); }

 private:
  template <class T>
  struct Table {
    std::vector<std::pair<const T*, T*>> pairs;
    mutable bool sorted = true;
    void Add(const T* from, T* to) {
      if (!pairs.empty() && pairs.back().first > from) sorted = false;
      pairs.emplace_back(from, to);
    }
    T* Find(const T* from) const {
      if (!from) return nullptr;
      auto& all = const_cast<std::vector<std::pair<const T*, T*>>&>(pairs);
      if (!sorted) {
        std::sort(all.begin(), all.end());
        sorted = true;
      }
      auto it = std::lower_bound(all.begin(), all.end(), from, [](const auto& p, const T* k) { return p.first < k; });
      return it != all.end() && it->first == from ? it->second : nullptr;
    }
  };
  Table<GameObject> objects_;
  Table<Transform> transforms_;
  Table<Component> components_;
};

}  // namespace platform
