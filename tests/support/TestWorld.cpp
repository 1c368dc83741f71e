/*
 * Sets up an engine on a temporary data folder and turns seconds into whole frames to step.
 */
#include "support/TestWorld.h"

#include <cmath>

#include "platform/host/EngineHost.h"
#include "platform/host/EngineTypes.h"

namespace testsupport {

TestWorld::TestWorld(std::filesystem::path assetsDir, uint32_t seed) : data_("oa-world") {
  platform::EngineOptions options;
  options.assetsDir = std::move(assetsDir);
  options.dataDir = data_.path();
  options.seed = seed;
  engine_ = std::make_unique<platform::EngineHost>(options);
  platform::ConfigureEngine(*engine_);
}

void TestWorld::Seconds(float seconds, float dt) {
  // The small subtraction absorbs float error before rounding up, so 0.5 s at 1/60 stays 30
  // frames, not 31.
  const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
  Frames(frames, dt);
}

std::filesystem::path FixturePath(const std::string& name) { return std::filesystem::path(OA_TEST_FIXTURES) / name; }

}  // namespace testsupport
