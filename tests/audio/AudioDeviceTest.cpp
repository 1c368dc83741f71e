// The device path, on SDL's "dummy" driver: a real audio thread pulling the mixer, heard by
// nobody. Tests never open a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/AudioTestKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class DeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("OA_AUDIO");
    Log::Clear();
  }
  void TearDown() override { unsetenv("OA_AUDIO"); }
  audiotest::ScratchAssets assets_;
};

TEST_F(DeviceFixture, TheDeviceThreadPlaysVoicesThroughToTheirEnd) {
  testsupport::TestWorld world(assets_.path());
  AudioSystem& audio = AudioSystem::Of(world.engine());
  ASSERT_TRUE(audio.OpenDevice()) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
  EXPECT_TRUE(audio.deviceOpen());
  EXPECT_TRUE(Log::Contains("dummy"));

  auto* source = world.scene().CreateGameObject("Speaker")->AddComponent<AudioSource>();
  source->PlayOneShot(audio.clips().Add("test/Blip", std::vector<float>(441, 0.5f)));  // 10 ms
  EXPECT_EQ(audio.mixer().voiceCount(), 1u);
  // Only the device's thread moves the mixer's playheads: waiting for it, not timing it.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (audio.mixer().voiceCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(audio.mixer().voiceCount(), 0u);
  audio.CloseDevice();
  EXPECT_FALSE(audio.deviceOpen());
}

TEST_F(DeviceFixture, OaAudioOffKeepsTheGameSilent) {
  setenv("OA_AUDIO", "off", 1);
  testsupport::TestWorld world(assets_.path());
  AudioSystem& audio = AudioSystem::Of(world.engine());
  EXPECT_FALSE(audio.OpenDevice());
  EXPECT_FALSE(audio.deviceOpen());
  EXPECT_TRUE(Log::Contains("Audio: silent (OA_AUDIO=off)"));
}

TEST_F(DeviceFixture, NoDeviceMeansSilentNotBroken) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testsupport::TestWorld world(assets_.path());
  AudioSystem& audio = AudioSystem::Of(world.engine());
  EXPECT_FALSE(audio.OpenDevice());
  EXPECT_TRUE(Log::Contains("running silent"));
  // Sources run on the frame clock all the same.
  auto* source = world.scene().CreateGameObject("Speaker")->AddComponent<AudioSource>();
  source->clip = audio.clips().Add("test/Tone", std::vector<float>(11025, 0.5f));
  source->Play();
  world.Frames(14);
  EXPECT_TRUE(source->isPlaying());
  world.Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
