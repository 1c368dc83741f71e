/*
 * Finds a reference's target; empty or "." means the root.
 */
#include "platform/assets/ObjectRef.h"

namespace platform {

Transform* ResolveObjectPath(Transform& root, const std::string& path) {
  if (path.empty() || path == ".") return &root;
  return root.Find(path);
}

}  // namespace platform
