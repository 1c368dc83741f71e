#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioTestKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with one speaker and code-made clips of exact lengths and constant level, so that
// both the clock and the mix can be checked to the sample.
class SourceFixture : public ::testing::Test {
 protected:
  SourceFixture() : world_(assets_.path()) {
    speaker_ = world_.scene().CreateGameObject("Speaker");
    source_ = speaker_->AddComponent<AudioSource>();
  }
  AudioSystem& audio() { return AudioSystem::Of(world_.engine()); }
  // A clip of `samples` samples, every one at `level`.
  const AudioClip* Clip(int samples, float level = 0.25f) {
    return audio().clips().Add("test/Clip" + std::to_string(++made_), std::vector<float>(size_t(samples), level));
  }
  // One sample of what the device would hear now.
  float Heard() {
    float out[2] = {0, 0};
    audio().mixer().Render(out, 1, 1);
    return out[0];
  }
  // Frames until the source stops (at most `limit`).
  int FramesToSilence(float dt, int limit = 1000) {
    for (int n = 0; n < limit; ++n) {
      if (!source_->isPlaying()) return n;
      world_.Frames(1, dt);
    }
    return limit;
  }

  audiotest::ScratchAssets assets_;
  testsupport::TestWorld world_;
  GameObject* speaker_ = nullptr;
  AudioSource* source_ = nullptr;
  int made_ = 0;
};

struct ClockCase {
  int samples;
  float dt;
  float pitch;
  int frames;  // frames after which isPlaying first reads false
};

class ClockTest : public SourceFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, StopsPlayingExactlyAfterTheClipsLength) {
  const ClockCase& c = GetParam();
  source_->clip = Clip(c.samples);
  source_->pitch = c.pitch;
  source_->Play();
  EXPECT_EQ(FramesToSilence(c.dt), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockTest,
                         ::testing::Values(ClockCase{11025, kFrame, 1.0f, 15},  // 0.25 s = 15 frames exactly
                                           ClockCase{11026, kFrame, 1.0f, 16},  // one sample more
                                           ClockCase{11025, 0.1f, 1.0f, 3},     // 0.25 s in 0.1 s frames
                                           ClockCase{22050, kFrame, 2.0f, 15},  // 0.5 s at double speed
                                           ClockCase{22050, kFrame, 0.5f, 60},  // 0.5 s at half speed
                                           ClockCase{1000, kFrame, 1.0f, 2},    // shorter than a frame
                                           ClockCase{441000, 0.2f, 1.0f, 50}),  // 10 s
                         [](const auto& info) {
                           const ClockCase& c = info.param;
                           return "Samples" + std::to_string(c.samples) + "At" +
                                  std::to_string(std::lround(1.0f / c.dt)) + "FpsPitch" + testsupport::Decimal(c.pitch);
                         });

TEST_F(SourceFixture, TheClockIsUnscaledSoSlowMotionAndPauseKeepSoundGoing) {
  source_->clip = Clip(11025);
  source_->Play();
  Time::SetTimeScale(0.0f);
  EXPECT_EQ(FramesToSilence(kFrame), 15);
  Time::SetTimeScale(0.2f);
  source_->Play();
  EXPECT_EQ(FramesToSilence(kFrame), 15);
}

TEST_F(SourceFixture, ALoopKeepsPlayingAndWraps) {
  source_->clip = Clip(11025);  // 0.25 s
  source_->loop = true;
  source_->Play();
  world_.Frames(70);  // 1.1667 s: four passes and a bit
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 70 * kFrame - 1.0f, 1e-4f);
  // Turning the loop off lets the current pass finish: 0.0833 s left.
  source_->loop = false;
  world_.Frames(4);
  EXPECT_TRUE(source_->isPlaying());
  world_.Frames(1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(SourceFixture, PlayOneShotDoesNotStopTheCurrentClip) {
  source_->clip = Clip(44100);  // 1 s
  source_->Play();
  world_.Frames(6);
  source_->PlayOneShot(Clip(11025), 1.0f);  // 0.25 s, overlapping
  world_.Frames(6);
  EXPECT_NEAR(source_->time(), 12 * kFrame, 1e-5f);
  EXPECT_NEAR(Heard(), 0.5f, 1e-6f);  // both voices sound
  world_.Frames(12);                  // the one-shot is over
  EXPECT_NEAR(Heard(), 0.25f, 1e-6f);
  EXPECT_TRUE(source_->isPlaying());
  world_.Frames(36);  // 60 frames: the clip is over too
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(SourceFixture, AOneShotAloneKeepsTheSourceBusyUntilItEnds) {
  source_->PlayOneShot(Clip(11025));
  source_->PlayOneShot(Clip(5512));
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(source_->time(), 0.0f);  // no Play clip
  EXPECT_EQ(FramesToSilence(kFrame), 15);
}

TEST_F(SourceFixture, StopSilencesTheClipAndEveryOneShotAtOnce) {
  source_->clip = Clip(44100);
  source_->Play();
  source_->PlayOneShot(Clip(44100));
  world_.Frames(3);
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio().mixer().voiceCount(), 0u);
  EXPECT_EQ(Heard(), 0.0f);
}

TEST_F(SourceFixture, PlayAgainRestartsFromTheBeginning) {
  source_->clip = Clip(44100);
  source_->Play();
  world_.Frames(30);
  source_->Play();
  EXPECT_EQ(source_->time(), 0.0f);
  EXPECT_EQ(audio().mixer().voiceCount(), 1u);
  EXPECT_EQ(FramesToSilence(kFrame), 60);
}

struct LevelCase {
  const char* what;
  float volume;
  float oneShotScale;  // < 0: Play instead of PlayOneShot
  bool mute;
  float heard;  // the clip is at 0.25
};

class LevelTest : public SourceFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTest, VolumeScalesWhatIsHeardButNotHowLongItPlays) {
  const LevelCase& c = GetParam();
  source_->volume = c.volume;
  source_->mute = c.mute;
  const AudioClip* clip = Clip(11025);
  if (c.oneShotScale < 0.0f) {
    source_->clip = clip;
    source_->Play();
  } else {
    source_->PlayOneShot(clip, c.oneShotScale);
  }
  EXPECT_NEAR(Heard(), c.heard, 1e-6f) << c.what;
  EXPECT_EQ(FramesToSilence(kFrame), 15) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelTest,
                         ::testing::Values(LevelCase{"full", 1.0f, -1.0f, false, 0.25f},
                                           LevelCase{"half", 0.5f, -1.0f, false, 0.125f},
                                           LevelCase{"volume 0", 0.0f, -1.0f, false, 0.0f},
                                           LevelCase{"one-shot scaled", 1.0f, 0.5f, false, 0.125f},
                                           LevelCase{"one-shot on a silent source", 0.0f, 1.0f, false, 0.0f},
                                           LevelCase{"one-shot at scale 0", 1.0f, 0.0f, false, 0.0f},
                                           LevelCase{"muted", 1.0f, -1.0f, true, 0.0f},
                                           LevelCase{"above 1 is 1", 3.0f, -1.0f, false, 0.25f}),
                         [](const auto& info) { return testsupport::Identifier(info.param.what); });

// Turning the sound setting off mid-effect: the next frame's mix is silent, the effect still
// runs its course.
TEST_F(SourceFixture, AVolumeChangeReachesRunningVoicesByTheNextFrame) {
  source_->PlayOneShot(Clip(44100));
  world_.Frames(1);
  EXPECT_NEAR(Heard(), 0.25f, 1e-6f);
  source_->volume = 0.0f;
  world_.Frames(1);
  EXPECT_EQ(Heard(), 0.0f);
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(SourceFixture, DeactivatingStopsAndAnInactiveSourcePlaysNothing) {
  source_->clip = Clip(44100);
  source_->Play();
  speaker_->SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio().mixer().voiceCount(), 0u);
  Log::Clear();
  source_->Play();
  source_->PlayOneShot(source_->clip);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(Log::Contains("Can not play a disabled audio source"));
  speaker_->SetActive(true);
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(SourceFixture, ADestroyedSourceLeavesNoVoiceBehind) {
  source_->clip = Clip(44100);
  source_->loop = true;
  source_->Play();
  world_.scene().Destroy(speaker_);
  world_.Frames(1);
  EXPECT_EQ(audio().mixer().voiceCount(), 0u);
  EXPECT_EQ(audio().sourceCount(), 0u);
}

TEST_F(SourceFixture, PlayOnAwakeStartsWhenEnabled) {
  GameObject* radio = world_.scene().CreateGameObject("Radio");
  radio->SetActive(false);
  auto* music = radio->AddComponent<AudioSource>();
  music->clip = Clip(22050);
  music->playOnAwake = true;
  EXPECT_FALSE(music->isPlaying());
  radio->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
}

// Starts its sibling source from its creation hook, which runs before the source's own
// enable hook when both are made live together.
class Starter : public Component {
 public:
  void Awake() override { GetComponent<AudioSource>()->Play(); }
};

TEST_F(SourceFixture, ASiblingMayPlayASourceFromItsCreationHook) {
  GameObject* jukebox = world_.scene().CreateGameObject("Jukebox", nullptr, /*deferHooks=*/true);
  jukebox->AddComponent<Starter>();
  auto* music = jukebox->AddComponent<AudioSource>();
  music->clip = Clip(11025);
  world_.scene().Awaken(jukebox);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(FramesToSilence(kFrame), 0);  // the fixture's own source is idle
  world_.Frames(15);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SourceFixture, EverySourceOfTheEngineSharesOneClock) {
  // Sources of the persistent scene and of the active one advance together, once a frame.
  GameObject* kept = world_.engine().persistentScene().CreateGameObject("Kept");
  auto* other = kept->AddComponent<AudioSource>();
  other->clip = source_->clip = Clip(11025);
  other->Play();
  source_->Play();
  world_.Frames(14);
  EXPECT_FLOAT_EQ(other->time(), source_->time());
  world_.Frames(1);
  EXPECT_FALSE(other->isPlaying());
  EXPECT_FALSE(source_->isPlaying());
}

}  // namespace
