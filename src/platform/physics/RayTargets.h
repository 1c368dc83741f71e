#pragma once
// The Bullet objects a ray on some layers can hit, listed once and kept while no object joins
// or leaves the world and no object changes layer. A ground probe looks only for the street
// (one box among the fighters, weapons and triggers); walking Bullet's whole broadphase for
// it cost more than the box test itself.
#include <vector>

class btCollisionObject;
class btCollisionWorld;

namespace platform {

class RayTargets {
 public:
  struct List {
    unsigned layerMask = 0;
    std::vector<const btCollisionObject*> objects;  // in the world's order
    bool loneBoxes = true;                          // every one is a single box, no compound
  };

  // The objects that carry a collider on one of these layers. `worldVersion` counts the
  // objects joining and leaving the world; layers of objects count their own changes.
  const List& For(unsigned layerMask, const btCollisionWorld& world, unsigned long long worldVersion);

 private:
  struct Entry {
    List list;
    unsigned long long worldVersion = 0;
    unsigned long long layerChanges = 0;
    bool filled = false;
  };
  // A fight asks with a handful of masks; a new one takes the place of the oldest.
  static constexpr size_t kEntries = 4;
  Entry entries_[kEntries];
  size_t next_ = 0;
};

}  // namespace platform
