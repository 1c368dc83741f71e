// The whole mix of a busy fight, rendered offline through the mixer the sound card pulls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/MakeNoise.h"
#include "meta/Config.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/GameSetup.h"
#include "scenes/SandboxScene.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

constexpr int kFramesPerVideoFrame = AudioClip::kFrequency / 60;

// The player throws punches and kicks in turn while four enemies close in and hit back:
// blows, guards, voices, falls and the level music all at once.
void Brawl(Input& input, int frame) {
  const KeyCode key = (frame / 20) % 2 == 0 ? KeyCode::Z : KeyCode::X;
  input.SetKey("test", KeyCode::Z, key == KeyCode::Z && frame % 10 < 3);
  input.SetKey("test", KeyCode::X, key == KeyCode::X && frame % 10 < 3);
}

}  // namespace

TEST(MixHeadroomTest, ABusyFightNeverReachesFullScale) {
  testsupport::TestWorld world;
  game::SetUpGame(world.engine());
  PlayerPrefs::SetInt(game::Config::PP_Sound, 1);
  PlayerPrefs::SetInt(game::Config::PP_Music, 1);
  game::SandboxScene::Options options;
  options.enemies = 4;
  world.engine().scenes().Register(game::SandboxScene::kName,
                                   [options](Scene& s) { game::SandboxScene::Build(s, options); });
  world.engine().scenes().LoadScene(game::SandboxScene::kName);

  Mixer& mixer = AudioSystem::Of(world.engine()).mixer();
  std::vector<float> buffer(static_cast<size_t>(kFramesPerVideoFrame) * 2);
  int atFullScale = 0;
  float peak = 0.0f;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    Brawl(world.engine().input(), frame);
    world.Frames(1);
    mixer.Render(buffer.data(), kFramesPerVideoFrame, 2);
    for (float s : buffer) {
      atFullScale += std::fabs(s) >= 1.0f;
      peak = std::max(peak, std::fabs(s));
    }
  }

  auto* noise = Objects::FindObjectOfType<game::MakeNoise>();
  ASSERT_NE(noise, nullptr);
  const int blows = noise->_played["NormalHit"] + noise->_played["HeavyHit"] + noise->_played["DefendHit"];
  ASSERT_GE(blows, 15) << "the fight was busy";
  EXPECT_EQ(atFullScale, 0) << "peak " << peak;
  // Headroom comes from the group volumes; the limiter only shaves the odd pile-up.
  EXPECT_GT(mixer.TakeLowestLimiterGain(), 0.7f);
}
