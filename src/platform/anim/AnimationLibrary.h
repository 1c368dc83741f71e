#pragma once
// The parsed clips and controllers of one scene, loaded on first use from the engine's
// resources and kept while the scene lives. Animators hold shared pointers, so what they
// play stays valid even if their object outlives the scene.
#include <map>
#include <memory>
#include <string>

namespace platform {

class Resources;
struct AnimationClip;
struct AnimatorController;

class AnimationLibrary {
 public:
  explicit AnimationLibrary(Resources& resources) : resources_(resources) {}

  // By clip path ("Fighter/Jab"). Throws AssetError for a missing or bad file.
  std::shared_ptr<const AnimationClip> Clip(const std::string& path);
  // By asset path ("anim/controllers/Fighter", ".json" optional). Throws AssetError.
  std::shared_ptr<const AnimatorController> Controller(const std::string& path);
  Resources& resources() const { return resources_; }

 private:
  Resources& resources_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace platform
