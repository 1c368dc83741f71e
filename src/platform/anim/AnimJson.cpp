/*
 * Checks JSON objects for stray keys and completes asset file names. A key outside the allowed
 * list fails with the decode context pointing at that key, so the error shows both where it is and
 * which keys would do.
 */
#include "platform/anim/AnimJson.h"
#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::animjson {

void ExpectObject(const Json& j, DecodeContext& ctx, std::initializer_list<const char*> allowed) {
  if (!j.is_object()) ctx.Fail(std::string("an object, found ") + JsonTypeName(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
    if (known) continue;
    std::string names;
    for (const char* k : allowed) names += (names.empty() ? "" : ", ") + std::string(k);
    PathScope scope(ctx, it.key());
    ctx.Fail("one of the keys " + names);
  }
}

std::string JsonFile(const std::string& assetPath) {
  const std::string ext = ".json";
  // The size test comes first because a shorter path would make the subtraction wrap around.
  if (assetPath.size() >= ext.size() && assetPath.compare(assetPath.size() - ext.size(), ext.size(), ext) == 0) {
    return assetPath;
  }
  return assetPath + ext;
}

}  // namespace platform::animjson
