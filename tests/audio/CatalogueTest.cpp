// The game's own sound catalogue, assets/audio: every name the game plays is there, and each
// synthesizes to a sound of its kind.
#include <gtest/gtest.h>

#include "audio/AudioTestKit.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

using namespace platform;
using audiotest::Rms;

namespace {

// Builds one world on the default assets, preloads its clips, and measures them by name, length,
// level and pitch. The name lists are joined with their folder prefixes into the paths the library
// must hold, while the length and level test goes the other way and walks whatever the library
// lists. The tests share the same world and only read from it, so a test that changed the library
// would affect the others.
const char* const kEffects[] = {"Pick",   "CharSelect", "ButtonStart", "HeavyHit",  "NormalHit",  "DefendHit",
                                "Whoosh", "Drop",       "GunShot",     "BossDeath", "HandPointer"};
// Said by fighters; a female fighter says the same names with "F" in front.
const char* const kVoices[] = {"Jump", "Land", "Hurt", "EnemyKO", "PlayerKO", "PlayerDeath", "EnemyDeath", "PowerUp"};
const char* const kMusic[] = {"Menu", "Level 1", "Level 2", "Level 3", "Game", "Boss", "SPBoss", "GameOver", "PowerUp"};

class CatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    world_ = new testsupport::TestWorld();
    AudioSystem::Of(world_->engine()).clips().Preload();
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  static ClipLibrary& clips() { return AudioSystem::Of(world_->engine()).clips(); }
  // Yields 36 paths: 11 effects, 8 voices in two forms each, and 9 pieces of music. PowerUp is
  // both a voice and a piece of music, so the prefix is what tells the two apart.
  static std::vector<std::string> Expected() {
    std::vector<std::string> paths;
    for (const char* n : kEffects) paths.push_back(std::string("sfx/") + n);
    for (const char* n : kVoices) {
      paths.push_back(std::string("voice/") + n);
      paths.push_back(std::string("voice/F") + n);
    }
    for (const char* n : kMusic) paths.push_back(std::string("music/") + n);
    return paths;
  }
  static testsupport::TestWorld* world_;
};

testsupport::TestWorld* CatalogueTest::world_ = nullptr;

TEST_F(CatalogueTest, HoldsEveryNameTheGamePlays) {
  for (const std::string& path : Expected()) EXPECT_TRUE(clips().Has(path)) << path;
}

TEST_F(CatalogueTest, EveryClipSoundsForItsRecipesLength) {
  const RecipeBook& book = clips().recipes();
  for (const std::string& path : clips().Paths()) {
    // A path is either a sound or a music recipe; when Sound finds none, the length comes from
    // Music. The tolerance below is one sample.
    const double length = book.Sound(path) ? book.Sound(path)->length : book.Music(path)->lengthSeconds();
    for (const AudioClip* clip : clips().Resolve(path)) {
      EXPECT_NEAR(clip->length(), length, 1.0 / 44100) << clip->name();
      EXPECT_GT(Rms(clip->data()), 0.02) << clip->name();
      EXPECT_LE(audiotest::Peak(clip->data()), 0.9f + 1e-5f) << clip->name();
    }
  }
}

TEST_F(CatalogueTest, AHeavyHitIsLongerAndDeeperThanANormalOne) {
  const std::vector<float>& heavy = clips().Get("sfx/HeavyHit")->data();
  const std::vector<float>& normal = clips().Get("sfx/NormalHit")->data();
  EXPECT_GT(heavy.size(), normal.size());
  // The energy is a sum, not a mean, so the longer clip gains from its length as well as its
  // level.
  EXPECT_GT(audiotest::LowBandEnergy(heavy, 120.0), 2.0 * audiotest::LowBandEnergy(normal, 120.0));
}

TEST_F(CatalogueTest, FemaleVoicesAreHigherThanMaleOnes) {
  for (const char* name : kVoices) {
    const std::vector<float>& male = clips().Get(std::string("voice/") + name)->data();
    const std::vector<float>& female = clips().Get(std::string("voice/F") + name)->data();
    // The loudest 50 ms of each: the voiced part.
    auto voiced = [](const std::vector<float>& s) {
      size_t best = 0;
      double bestRms = 0.0;
      // A 2205-sample window (50 ms) moves on by 441 samples (10 ms) at a time.
      for (size_t at = 0; at + 2205 < s.size(); at += 441) {
        const double r = Rms(s, at, at + 2205);
        if (r > bestRms) bestRms = r, best = at;
      }
      return audiotest::Fundamental(s, best, best + 2205);
    };
    const double m = voiced(male), f = voiced(female);
    // Fundamental returns 0 when it finds no peak. Without this lower bound, a male pitch of 0
    // would let the ratio check below pass for nearly any female pitch.
    EXPECT_GT(m, 70.0) << name;
    EXPECT_LT(m, 260.0) << name;
    EXPECT_GT(f, 1.5 * m) << name << ": male " << m << " Hz, female " << f << " Hz";
  }
}

}  // namespace
