/*
 * Loads clips and controllers on first request and afterwards hands out the same shared object. An
 * entry is stored only after its parse succeeds, so a failed load leaves nothing behind and the
 * next request reads the file again.
 */
#include "platform/anim/AnimationLibrary.h"
#include <nlohmann/json.hpp>

#include "platform/anim/AnimJson.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Resources.h"

namespace platform {

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  const std::string file = AnimationClip::FileFor(path);
  auto clip = AnimationClip::Parse(resources_.LoadJson(file), path, file);
  clips_.emplace(path, clip);
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  const std::string file = animjson::JsonFile(path);
  // Passing the resources makes the parse also check the clips that the states name.
  auto controller = AnimatorController::Parse(resources_.LoadJson(file), path, file, &resources_);
  controllers_.emplace(path, controller);
  return controller;
}

}  // namespace platform
