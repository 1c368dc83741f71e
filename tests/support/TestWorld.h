#pragma once
// A test world: an engine with the project's assets (or a fixture folder), a temporary data
// directory and a fixed seed. Frames are stepped by hand at 1/60 s.
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/TempDir.h"

namespace testsupport {

class TestWorld {
 public:
  explicit TestWorld(std::filesystem::path assetsDir = OA_DEFAULT_ASSETS, uint32_t seed = 1);

  platform::Engine& engine() { return *engine_; }
  platform::Scene& scene() { return engine_->activeScene(); }
  const std::filesystem::path& dataDir() const { return data_.path(); }
  // Steps whole frames of 1/60 s.
  void Frames(int n, float dt = 1.0f / 60.0f) { engine_->RunFrames(n, dt); }
  // Steps frames until at least `seconds` of unscaled time has passed.
  void Seconds(float seconds, float dt = 1.0f / 60.0f);

 private:
  TempDir data_;
  std::unique_ptr<platform::Engine> engine_;
};

std::filesystem::path FixturePath(const std::string& name);

}  // namespace testsupport
