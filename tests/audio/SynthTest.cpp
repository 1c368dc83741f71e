/*
 * Renders small recipes, read from JSON through a RecipeBook, and measures the samples that come
 * back: length, peak, loudness over a window, pitch. SoundSynth takes a recipe, a variant and a
 * seed, MusicSynth a recipe and a seed. Each returns the whole clip as one mono buffer, so a
 * moment in time is an index at 44100 samples per second. Rests are compared with exact zero,
 * while sounding stretches must pass a loudness floor.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/AudioTestKit.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/RecipeBook.h"
#include "platform/audio/SoundSynth.h"

using namespace platform;
using audiotest::Peak;
using audiotest::Rms;

namespace {

// Written out as a number and not taken from the synths, so that a change of their rate fails the
// length checks.
constexpr size_t kRate = 44100;

// A punch as the game's recipes make one: a noise burst over a falling thump.
const char* const kHitRecipe = R"({"sounds": [{
  "name": "Hit", "length": 0.3, "peak": 0.8, "variants": 3, "vary": {"pitch": 0.1, "gain": 0.2},
  "layers": [
    {"type": "noise", "filter": "bandpass", "cutoff": [3000, 800], "q": 0.9, "decay": 0.07},
    {"type": "tone", "freq": [160, 50], "glide": 0.05, "decay": 0.15, "drive": 1.5}]}]})";

class SynthFixture : public ::testing::Test {
 protected:
  void SetUp() override { book_.Add("audio/kit.json", Json::parse(kHitRecipe)); }
  // The reference points into book_, which the fixture keeps for the whole test.
  const SoundRecipe& hit() const { return *book_.Sound("kit/Hit"); }
  RecipeBook book_;
};

TEST_F(SynthFixture, AHitHasItsLengthItsPeakAndDecays) {
  const std::vector<float> s = SoundSynth::Render(hit(), 0, 7);
  ASSERT_EQ(s.size(), size_t(0.3 * kRate));
  // Variant 0 reaches the recipe's full peak although the recipe allows a gain spread of 0.2.
  EXPECT_NEAR(Peak(s), 0.8f, 1e-5f);
  const double head = Rms(s, 0, kRate / 20);                    // first 50 ms
  const double tail = Rms(s, s.size() - kRate / 20, s.size());  // last 50 ms
  EXPECT_GT(head, 0.1);
  EXPECT_LT(tail, head * 0.05);
  EXPECT_EQ(s.back(), 0.0f);  // every layer fades out: no click at the end
}

TEST_F(SynthFixture, TheSameRecipeAndSeedGiveTheSameSamples) {
  for (int variant = 0; variant < 3; ++variant) {
    EXPECT_EQ(SoundSynth::Render(hit(), variant, 7), SoundSynth::Render(hit(), variant, 7)) << variant;
  }
  // A new seed has to change the samples; without this check a synth that ignored its seed would
  // pass the loop above.
  EXPECT_NE(SoundSynth::Render(hit(), 0, 7), SoundSynth::Render(hit(), 0, 8));
}

TEST_F(SynthFixture, VariantsDifferAndStayWithinTheirSpread) {
  const std::vector<float> v0 = SoundSynth::Render(hit(), 0, 7);
  for (int variant = 1; variant < 3; ++variant) {
    const std::vector<float> v = SoundSynth::Render(hit(), variant, 7);
    EXPECT_NE(v, v0);
    EXPECT_EQ(v.size(), v0.size());
    EXPECT_LE(Peak(v), 0.8f + 1e-5f);
    // The spread only turns a variant down: with a peak of 0.8 and a spread of 0.2 the quietest
    // one peaks at 0.8 * (1 - 0.2) = 0.64.
    EXPECT_GE(Peak(v), 0.8f * 0.8f - 1e-5f);  // gain spread 0.2
  }
}

TEST(SynthTest, EnvelopeTimesAreHonoured) {
  // A tone that starts at 0.1 s and lasts 0.1 s: silence around it, sound inside.
  RecipeBook book;
  book.Add("audio/kit.json", Json::parse(R"({"sounds": [{"name": "Beep", "length": 0.3,
    "layers": [{"type": "tone", "wave": "square", "freq": 1000, "start": 0.1, "length": 0.1}]}]})"));
  const std::vector<float> s = SoundSynth::Render(*book.Sound("kit/Beep"), 0, 1);
  EXPECT_EQ(Rms(s, 0, kRate / 10), 0.0);
  // The tone covers samples 4410 to 8820. The window runs from 4610 to 8520, leaving out the
  // edges, where a fade would pull the loudness down.
  EXPECT_GT(Rms(s, kRate / 10 + 200, kRate / 5 - 300), 0.5);
  EXPECT_EQ(Rms(s, kRate / 5, s.size()), 0.0);
}

TEST(SynthTest, VoiceRegistersSoundAtTheirPitch) {
  RecipeBook book;
  book.Add("audio/voice.json", Json::parse(R"({"sounds": [
    {"name": "Grunt", "length": 0.3, "layers": [{"type": "voice", "register": "male", "pitch": 130, "vowel": "a"}]},
    {"name": "FGrunt", "length": 0.3, "layers": [{"type": "voice", "register": "female", "pitch": 260, "vowel": "a"}]}]})"));
  const std::vector<float> male = SoundSynth::Render(*book.Sound("voice/Grunt"), 0, 3);
  const std::vector<float> female = SoundSynth::Render(*book.Sound("voice/FGrunt"), 0, 3);
  // The 2048 samples, about 46 ms taken 0.1 s in, hold some six periods at 130 Hz and twelve at
  // 260 Hz. Both tolerances are just under 5 percent of the pitch.
  EXPECT_NEAR(audiotest::Fundamental(male, kRate / 10, kRate / 10 + 2048), 130.0, 6.0);
  EXPECT_NEAR(audiotest::Fundamental(female, kRate / 10, kRate / 10 + 2048), 260.0, 12.0);
}

// One bar at 120 bpm: a step is 0.125 s, the loop 2 s.
TEST(MusicSynthTest, HitsLandOnTheirStepsAndTheLoopHasItsLength) {
  RecipeBook book;
  book.Add("audio/music.json", Json::parse(R"({"music": [{"name": "Beat", "bpm": 120, "bars": 1, "tracks": [
    {"kind": "drum", "pattern": "X... .... X... ....", "length": 0.05,
     "layers": [{"type": "tone", "freq": 200, "decay": 0.02}]}]}]})"));
  const std::vector<float> s = MusicSynth::Render(*book.Music("music/Beat"), 1);
  ASSERT_EQ(s.size(), 2 * kRate);
  // 44100 / 8 is 5512.5 and is cut to 5512, so step edges computed here lie slightly early: step 8
  // at 44096 instead of 44100. The rest windows therefore end before the next hit and can demand
  // exact silence.
  const size_t step = kRate / 8;
  EXPECT_GT(Rms(s, 0, step / 4), 0.05);                    // step 0
  EXPECT_EQ(Rms(s, step, 8 * step), 0.0);                  // steps 1-7: rests
  EXPECT_GT(Rms(s, 8 * step, 8 * step + step / 4), 0.05);  // step 8
  EXPECT_EQ(Rms(s, 9 * step, 16 * step), 0.0);
}

TEST(MusicSynthTest, ANoteRingingPastTheEndWrapsToTheStart) {
  // Only the last step sounds, with a long release: its tail must open the loop.
  RecipeBook book;
  book.Add("audio/music.json", Json::parse(R"({"music": [{"name": "Pad", "bpm": 120, "bars": 1, "tracks": [
    {"kind": "synth", "wave": "sine", "release": 0.3,
     "notes": ". . . . . . . . . . . . . . . A3"}]}]})"));
  const std::vector<float> s = MusicSynth::Render(*book.Music("music/Pad"), 1);
  const size_t step = kRate / 8;
  EXPECT_GT(Rms(s, 0, kRate / 10), 0.05);
  // The note starts at 1.875 s and the loop ends at 2 s, so its 0.3 s release lies in the opening
  // of the loop. From 0.5 s up to step 15 nothing may sound.
  EXPECT_EQ(Rms(s, kRate / 2, 15 * step), 0.0);
  EXPECT_EQ(MusicSynth::Render(*book.Music("music/Pad"), 1), s);
}

}  // namespace
