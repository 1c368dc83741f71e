#pragma once
// Small helpers shared by the clip, controller and rig readers: strict objects (unknown keys
// are errors, so a misspelt key never passes silently), optional and required members.
#include <initializer_list>
#include <string>

#include "platform/assets/Codec.h"

namespace platform::animjson {

// Fails unless `j` is an object whose keys are all in `allowed`.
void ExpectObject(const Json& j, DecodeContext& ctx, std::initializer_list<const char*> allowed);

template <class T>
bool Optional(const Json& obj, const char* key, T& out, DecodeContext& ctx) {
  if (!obj.contains(key)) return false;
  PathScope scope(ctx, key);
  Decode(obj[key], out, ctx);
  return true;
}

template <class T>
void Required(const Json& obj, const char* key, T& out, DecodeContext& ctx) {
  if (!obj.contains(key)) {
    PathScope scope(ctx, key);
    ctx.Fail(std::string("a value for the required key \"") + key + "\"");
  }
  Optional(obj, key, out, ctx);
}

// "anim/controllers/Fighter" and "anim/controllers/Fighter.json" both name the same file.
std::string JsonFile(const std::string& assetPath);

}  // namespace platform::animjson
