/*
 * Keeps one object list per searched component type, in scene order. Candidates scans the whole
 * scene on a type's first search; from then on Added and Joined insert into the lists a new
 * component matches, while Leave and LeaveDestroyed take objects out. EntriesMatching caches, per
 * concrete type, the indices of the matching entries, which stay valid because entries are only
 * appended until Clear empties both.
 */
#include "platform/core/ComponentIndex.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

const std::vector<GameObject*>& ComponentIndex::Candidates(std::type_index type, Matcher matches,
                                                           const std::vector<std::unique_ptr<GameObject>>& objects) {
  for (Entry& e : entries_) {
    if (e.type == type) return e.objects;
  }
  Entry entry{type, matches, {}};
  for (const auto& o : objects) {
    const auto& components = o->components();
    if (std::any_of(components.begin(), components.end(), [matches](const auto& c) { return matches(*c); })) {
      entry.objects.push_back(o.get());
    }
  }
  entries_.push_back(std::move(entry));
  // The types seen so far were only tested against the older entries.
  matchesOfType_.clear();
  // This reference lies inside entries_: a later search for a new type can reallocate that vector
  // and leave it dangling.
  return entries_.back().objects;
}

const std::vector<size_t>& ComponentIndex::EntriesMatching(const Component& component) {
  const std::type_index type(typeid(component));
  auto it = matchesOfType_.find(type);
  if (it != matchesOfType_.end()) return it->second;
  std::vector<size_t> matching;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].matches(component)) matching.push_back(i);
  }
  return matchesOfType_.emplace(type, std::move(matching)).first->second;
}

void ComponentIndex::Insert(std::vector<GameObject*>& list, GameObject& object) {
  // Components mostly go onto the newest object: the end of the list.
  if (list.empty() || list.back()->order() < object.order()) {
    list.push_back(&object);
    return;
  }
  auto at = std::lower_bound(list.begin(), list.end(), object.order(),
                             [](const GameObject* o, unsigned long long order) { return o->order() < order; });
  // A second matching component on the same object ends here, so the object is listed once.
  if (at != list.end() && *at == &object) return;
  list.insert(at, &object);
}

void ComponentIndex::Added(GameObject& owner, const Component& component) {
  if (entries_.empty()) return;
  for (size_t i : EntriesMatching(component)) Insert(entries_[i].objects, owner);
}

void ComponentIndex::Joined(GameObject& object) {
  for (const auto& c : object.components()) Added(object, *c);
}

void ComponentIndex::Leave(const GameObject& object) {
  for (Entry& e : entries_) std::erase(e.objects, &object);
}

void ComponentIndex::LeaveDestroyed() {
  // Reads destroyPending through the stored pointers, so it has to run while those objects still
  // exist.
  for (Entry& e : entries_) std::erase_if(e.objects, [](const GameObject* o) { return o->destroyPending(); });
}

void ComponentIndex::Clear() {
  entries_.clear();
  matchesOfType_.clear();
}

}  // namespace platform
