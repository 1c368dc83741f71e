/*
 * Files a scene's objects under their name and their tag, each list sorted by the objects' order.
 * Removal and relabelling go by the label copies stored in the object, since its current name or
 * tag may already differ from the key it is filed under.
 */
#include "platform/core/LabelIndex.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/GameObject.h"

namespace platform {

// The returned reference can point into the index, so relabelling or removing objects may change
// that list or free it while a caller still holds it.
const std::vector<GameObject*>& LabelIndex::Of(const Lists& lists, const std::string& label) {
  static const std::vector<GameObject*> none;
  auto it = lists.find(label);
  return it == lists.end() ? none : it->second;
}

void LabelIndex::Insert(Lists& lists, const std::string& label, GameObject& object) {
  std::vector<GameObject*>& list = lists[label];
  // New objects come last; a renamed one goes back to its place in the scene's order.
  if (list.empty() || list.back()->order() < object.order()) {
    list.push_back(&object);
    return;
  }
  // With orders 2 and 7 in the list, the search for order 5 stops at 7 and the object goes in
  // before it, giving 2, 5, 7.
  auto at = std::lower_bound(list.begin(), list.end(), object.order(),
                             [](const GameObject* o, unsigned long long order) { return o->order() < order; });
  list.insert(at, &object);
}

void LabelIndex::Erase(Lists& lists, const std::string& label, const GameObject& object) {
  auto it = lists.find(label);
  if (it == lists.end()) return;
  std::erase(it->second, &object);
  if (it->second.empty()) lists.erase(it);
}

void LabelIndex::Add(GameObject& o) {
  o.indexedName_ = o.name;
  o.indexedTag_ = o.tag;
  Insert(byName_, o.indexedName_, o);
  Insert(byTag_, o.indexedTag_, o);
}

void LabelIndex::Relabel(GameObject& o) {
  if (o.indexedName_ != o.name) {
    // Must come before the stored key is overwritten, or the entry under the old name could no
    // longer be found.
    Erase(byName_, o.indexedName_, o);
    o.indexedName_ = o.name;
    Insert(byName_, o.indexedName_, o);
  }
  if (o.indexedTag_ != o.tag) {
    Erase(byTag_, o.indexedTag_, o);
    o.indexedTag_ = o.tag;
    Insert(byTag_, o.indexedTag_, o);
  }
}

void LabelIndex::Remove(const std::vector<GameObject*>& objects) {
  if (objects.size() == 1) {
    Erase(byName_, objects[0]->indexedName_, *objects[0]);
    Erase(byTag_, objects[0]->indexedTag_, *objects[0]);
    return;
  }
  // Many objects usually share a tag: each list is swept once.
  const std::unordered_set<const GameObject*> gone(objects.begin(), objects.end());
  std::unordered_set<std::string> names, tags;
  for (const GameObject* o : objects) {
    names.insert(o->indexedName_);
    tags.insert(o->indexedTag_);
  }
  // One pass per label: removing 50 objects with the same tag scans that tag's list once, not 50
  // times.
  auto sweep = [&gone](Lists& lists, const std::unordered_set<std::string>& labels) {
    for (const std::string& label : labels) {
      auto it = lists.find(label);
      if (it == lists.end()) continue;
      std::erase_if(it->second, [&gone](const GameObject* o) { return gone.contains(o); });
      if (it->second.empty()) lists.erase(it);
    }
  };
  sweep(byName_, names);
  sweep(byTag_, tags);
}

void LabelIndex::Clear() {
  byName_.clear();
  byTag_.clear();
}

}  // namespace platform
