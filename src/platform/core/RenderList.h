#pragma once
// Components of one kind that are enabled in a scene, in the order they were enabled.
#include <algorithm>
#include <vector>

namespace platform {

template <class T>
class RenderList {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
  const std::vector<T*>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
};

}  // namespace platform
