/*
 * Checks the rules for saved progress: key spelling, limits on counts and indices, level
 * unlocking, one-time requests and first-start defaults. Rules that need no store are plain tables
 * of input and result. The others run on the Progress fixture, whose engine keeps its data in a
 * temporary directory. There a test can compare three views: the values in memory, the file as a
 * separate reader finds it, and what a restarted engine loads.
 */
#include "meta/DataFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "meta/Config.h"
#include "platform/core/Engine.h"
#include "platform/host/EngineHost.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/Preferences.h"
#include "support/TempDir.h"

namespace meta_test {
namespace {

using game::Config;
using game::DataFunctions;
using platform::PlayerPrefs;

// An engine over a data directory that outlives it, so a test can quit the game cleanly and
// start it again, or look at what is on disk right now with a separate reader.
class Progress : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  // The file's path is copied out, so OnDisk does not need to ask the engine for it.
  void Start() {
    platform::EngineOptions options;
    options.dataDir = data_.path();
    engine_.emplace(options);
    file_ = engine_->prefs().file();
  }
  // A clean exit (which saves) and a new start.
  void Restart() {
    // Destroying the engine is what saves, so it has to be finished before the new one reads the
    // file.
    engine_.reset();
    Start();
  }
  // What a crash at this moment would leave.
  platform::Preferences OnDisk() const { return platform::Preferences(file_); }

  // Declared before the engine and so destroyed after it: the save on exit still finds its
  // directory.
  testsupport::TempDir data_{"oa-meta"};
  std::optional<platform::EngineHost> engine_;
  std::filesystem::path file_;
};

// ---- keys ------------------------------------------------------------------------------

TEST(CompositeKeys, AreSpelledAsTheSavedFilesExpect) {
  // The expected keys are written out in full, so changing a Config constant fails here instead of
  // orphaning the values in existing files. Difficulty 0 adds no letter to the level key; 1, 2 and
  // 3 add n, h and i.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {DataFunctions::LevelKey(0), "CityLVL"},
      {DataFunctions::LevelKey(1), "CityLVLn"},
      {DataFunctions::LevelKey(2), "CityLVLh"},
      {DataFunctions::LevelKey(3), "CityLVLi"},
      {DataFunctions::CharacterKey(12), "CH12"},
      {DataFunctions::CharacterKey(0), "CH0"},
      {DataFunctions::HealthUpgradeKey(12), "12.ChHUC"},
      {DataFunctions::WeaponTecniqueUpgradeKey(12), "12.ChWTUC"},
      {DataFunctions::PunchPowerUpgradeKey(12), "12.ChPPUC"},
      {DataFunctions::KickPowerUpgradeKey(12), "12.ChKPUC"},
      {DataFunctions::HealthUpgradeKey(3), "3.ChHUC"},
      {DataFunctions::UpgradeKey(7, Config::PP_CharacterHealth), "7.ChH"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

// Inserting a key twice does not grow the set, so any collision leaves it smaller than the running
// total. The fighters alone add 40 * 5 = 200 keys to the fixed ones and the level keys.
TEST(CompositeKeys, NeverCollideWithEachOtherOrTheFixedKeys) {
  std::set<std::string> keys = {Config::PP_Orange_Count,
                                Config::PP_CityLevel_Opened,
                                Config::PP_SelectedCharacter_ID,
                                Config::PP_Music,
                                Config::PP_Sound,
                                Config::PP_DynmJoy,
                                Config::PP_Haptic,
                                Config::PP_Diffuculty};
  size_t expected = keys.size();
  // The total starts from the set's own size, so two equal fixed names would lower both sides and
  // pass unnoticed without this check.
  ASSERT_EQ(expected, 8u) << "two fixed key names are equal";
  for (int d = 0; d < DataFunctions::DifficultyCount; ++d) keys.insert(DataFunctions::LevelKey(d));
  expected += DataFunctions::DifficultyCount;
  for (int id = 0; id < 40; ++id) {
    keys.insert(DataFunctions::CharacterKey(id));
    keys.insert(DataFunctions::HealthUpgradeKey(id));
    keys.insert(DataFunctions::WeaponTecniqueUpgradeKey(id));
    keys.insert(DataFunctions::PunchPowerUpgradeKey(id));
    keys.insert(DataFunctions::KickPowerUpgradeKey(id));
    expected += 5;
  }
  EXPECT_EQ(keys.size(), expected);
}

// The index is compared as one digit, so the rule as written can hold for ten names at most, 0 to
// 9.
TEST(WeaponNames, StartWithTheirOwnIndex) {
  for (size_t i = 0; i < Config::WeaponNames.size(); ++i) {
    EXPECT_EQ(Config::WeaponNames[i].front(), static_cast<char>('0' + i)) << Config::WeaponNames[i];
  }
}

// ---- counts ----------------------------------------------------------------------------

TEST(Counts, AddingStopsAtTheEndsOfIntInsteadOfWrapping) {
  struct Case {
    int count, change, expected;
  };
  // INT_MAX - 3 plus 7 would pass the top by 4 and stays at INT_MAX; in plain int arithmetic that
  // overflow is undefined. INT_MIN plus INT_MAX fits, so it gives the exact sum, -1.
  for (const Case& c : std::vector<Case>{{10, 7, 17},
                                         {10, -25, -15},
                                         {INT_MAX - 3, 7, INT_MAX},
                                         {INT_MAX, 1, INT_MAX},
                                         {INT_MAX, INT_MAX, INT_MAX},
                                         {INT_MAX, -1, INT_MAX - 1},
                                         {INT_MIN + 2, -5, INT_MIN},
                                         {INT_MIN, INT_MAX, -1}}) {
    EXPECT_EQ(DataFunctions::AddToCount(c.count, c.change), c.expected) << c.count << " + " << c.change;
  }
}

// ---- level progress --------------------------------------------------------------------

TEST(LevelProgressRules, WinningRaisesButNeverLowers) {
  struct Case {
    int stored, won, expected;
  };
  // The stored number is the next level to play, so a win gives the larger of stored and won + 1.
  // Winning 3 with 5 stored compares 5 with 4 and keeps 5; winning 24 stores 25.
  for (const Case& c :
       std::vector<Case>{{0, 1, 2}, {2, 1, 2}, {2, 2, 3}, {5, 3, 5}, {24, 24, 25}, {25, 24, 25}, {0, 24, 25}}) {
    EXPECT_EQ(DataFunctions::ProgressAfterWin(c.stored, c.won), c.expected)
        << "stored " << c.stored << ", won " << c.won;
  }
}

TEST(LevelProgressRules, TheMenuOffersOneToTheLastCareerLevel) {
  struct Case {
    int stored, offered;
  };
  // The offer is the stored value held between 1 and 24. A missing key reads as 0 and offers level
  // 1, and the 25 left by winning the last level offers 24.
  const std::vector<Case> cases = {{0, 1},   {-4, 1},  {1, 1},   {2, 2},       {17, 17},
                                   {24, 24}, {25, 24}, {26, 24}, {INT_MAX, 24}};
  for (const Case& c : cases) {
    EXPECT_EQ(DataFunctions::LastSelectableLevel(c.stored), c.offered) << "stored " << c.stored;
  }
}

TEST_F(Progress, WinningTheLastLevelStores25AndTheMenuStillOffers24) {
  DataFunctions::SaveData(Config::PP_Diffuculty, 1);
  const int d = DataFunctions::Difficulty();
  DataFunctions::RecordLevelWon(d, 24);
  EXPECT_EQ(PlayerPrefs::GetInt("CityLVLn"), 25);
  EXPECT_EQ(DataFunctions::LastSelectableLevelFor(d), 24);

  // This win alone would give 4, so the 25 must stay.
  DataFunctions::RecordLevelWon(d, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("CityLVLn"), 25);
}

TEST_F(Progress, EachDifficultyKeepsItsOwnLevel) {
  DataFunctions::RecordLevelWon(2, 6);
  DataFunctions::RecordLevelWon(0, 1);
  EXPECT_EQ(DataFunctions::LastSelectableLevelFor(2), 7);
  EXPECT_EQ(DataFunctions::LastSelectableLevelFor(0), 2);
  // Nothing was stored for difficulties 1 and 3, so they offer the first level.
  EXPECT_EQ(DataFunctions::LastSelectableLevelFor(1), 1);
  EXPECT_EQ(DataFunctions::LastSelectableLevelFor(3), 1);

  // Changing the difficulty changes only which key later reads use.
  DataFunctions::SaveData(Config::PP_Diffuculty, 2);
  EXPECT_EQ(DataFunctions::LastSelectableLevelFor(DataFunctions::Difficulty()), 7);
  // Difficulty 0 still holds the 2 from its own win, untouched by the switch to difficulty 2.
  EXPECT_EQ(PlayerPrefs::GetInt("CityLVL"), 2);
}

// The duel is no career level; the tutorial's level stands after the last career level, so
// counting it as won would offer every level of the career at once.
TEST_F(Progress, TheDuelAndTheTutorialLevelsUnlockNothing) {
  for (int level : {DataFunctions::DuelLevel, DataFunctions::OnboardingLevel}) {
    DataFunctions::RecordLevelWon(0, level);
    // The key must be absent, not merely low: a stored 1 would offer the same level and hide a
    // write.
    EXPECT_FALSE(PlayerPrefs::HasKey("CityLVL")) << "level " << level;
    EXPECT_EQ(DataFunctions::LastSelectableLevelFor(0), 1);
  }
}

TEST_F(Progress, TypedWritesReachTheDiskAtTheNextFlushOrACleanExit) {
  DataFunctions::SaveData(Config::PP_Orange_Count, 40);
  DataFunctions::RecordLevelWon(3, 9);
  // OC is the spelling behind PP_Orange_Count. The value is so far only in memory, and a crash
  // here would lose it.
  EXPECT_FALSE(OnDisk().HasKey("OC"));

  Restart();
  EXPECT_EQ(DataFunctions::GetIntData("OC"), 40);
  // Winning level 9 stored 10, and the separate reader shows that the exit wrote it to the file.
  EXPECT_EQ(OnDisk().GetInt("CityLVLi"), 10);
  EXPECT_EQ(DataFunctions::LastSelectableLevelFor(3), 10);
}

TEST_F(Progress, TypedOperationsKeepTheirTypes) {
  DataFunctions::SaveData("ratio", 0.25f);
  DataFunctions::SaveData("count", 3);
  // Exact comparison is fine here, since 0.25 has an exact binary form.
  EXPECT_EQ(DataFunctions::GetFloatData("ratio"), 0.25f);
  EXPECT_EQ(DataFunctions::GetIntData("count"), 3);
  EXPECT_EQ(DataFunctions::GetIntData("ratio"), 0);  // a float read as an int is absent
  EXPECT_EQ(DataFunctions::GetFloatData("count"), 0.0f);
  EXPECT_EQ(DataFunctions::GetIntData("missing"), 0);
  EXPECT_TRUE(DataFunctions::HasData("ratio"));
  EXPECT_FALSE(DataFunctions::HasData("missing"));

  DataFunctions::DeleteAll();
  EXPECT_FALSE(DataFunctions::HasData("ratio"));
  EXPECT_FALSE(DataFunctions::HasData("count"));
}

// ---- out-of-range stored indices -------------------------------------------------------

TEST_F(Progress, AStoredDifficultyOutOfRangeIsClampedAndLeftAsStored) {
  struct Case {
    int stored, used;
  };
  // Valid indices are 0 to 3: 4 is the first held back to 3, and negatives become 0.
  for (const Case& c : std::vector<Case>{{0, 0}, {3, 3}, {4, 3}, {1000, 3}, {INT_MAX, 3}, {-1, 0}, {INT_MIN, 0}}) {
    DataFunctions::SaveData(Config::PP_Diffuculty, c.stored);
    const int d = DataFunctions::Difficulty();
    EXPECT_EQ(d, c.used) << "stored " << c.stored;
    // LevelKey clamps by itself, so a raw stored index leads to the same key as the clamped one.
    EXPECT_EQ(DataFunctions::LevelKey(c.stored), DataFunctions::LevelKey(c.used));
    // Difficulty's result indexes these tables directly, so the clamp is what keeps the access in
    // bounds.
    EXPECT_FALSE(Config::Diffuculties[d].empty());
    EXPECT_GT(Config::DiffucultyMultiplayers[d], 0.0f);
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Diffuculty), c.stored);
  }
}

TEST_F(Progress, ADifficultyStoredWithTheWrongTypeReadsAsEasy) {
  // The text would make a valid index, but an int read does not convert it: it counts as absent
  // and gives 0.
  PlayerPrefs::SetString(Config::PP_Diffuculty, "3");
  EXPECT_EQ(DataFunctions::Difficulty(), 0);
}

TEST(AvatarIndex, IsClampedIntoTheNineAvatars) {
  struct Case {
    int stored, used;
  };
  // The last avatar is 8, so 9 is the first index that gets pulled back.
  for (const Case& c : std::vector<Case>{{0, 0}, {5, 5}, {8, 8}, {9, 8}, {250, 8}, {-1, 0}, {INT_MIN, 0}}) {
    EXPECT_EQ(DataFunctions::SafeAvatarIndex(c.stored), c.used) << "stored " << c.stored;
  }
}

// ---- request flags ---------------------------------------------------------------------

TEST_F(Progress, ARequestIsSavedAtOnceAndServedExactlyOnce) {
  // The key doubles as the stored value and as the returned one. Unlike SaveData, raising a
  // request writes the file at once, so it survives even a crash.
  std::string senderField = DataFunctions::RaiseRequest("weaponReward");
  EXPECT_EQ(senderField, "weaponReward");
  EXPECT_EQ(OnDisk().GetString("weaponReward"), "weaponReward");

  Restart();
  std::string receiverField;
  EXPECT_TRUE(DataFunctions::ServeRequest("weaponReward", receiverField));
  EXPECT_EQ(receiverField, "weaponReward");
  EXPECT_FALSE(PlayerPrefs::HasKey("weaponReward"));
  // The removal is on disk at once too; otherwise a crash after serving would bring the request
  // back and serve it twice.
  EXPECT_FALSE(OnDisk().HasKey("weaponReward"));

  // Served: gone. The field keeps the value it had.
  EXPECT_FALSE(DataFunctions::ServeRequest("weaponReward", receiverField));
  EXPECT_EQ(receiverField, "weaponReward");
  // An empty field shows that an unserved call writes nothing, which the already filled one could
  // not.
  std::string freshField;
  EXPECT_FALSE(DataFunctions::ServeRequest("weaponReward", freshField));
  EXPECT_EQ(freshField, "");
}

TEST_F(Progress, AnUnservedRequestWaitsForItsReceiver) {
  DataFunctions::RaiseRequest("CharacterChoice");
  Restart();
  Restart();
  std::string other;
  // Asking for a different request must not use up the waiting one.
  EXPECT_FALSE(DataFunctions::ServeRequest("onlinePVPChoice", other));
  std::string field;
  EXPECT_TRUE(DataFunctions::ServeRequest("CharacterChoice", field));
  EXPECT_EQ(field, "CharacterChoice");
}

// ---- fresh install ---------------------------------------------------------------------

TEST_F(Progress, AFreshInstallStartsFromTheDefaults) {
  DataFunctions::ApplyFirstStartDefaults();
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 0);
  EXPECT_EQ(DataFunctions::Difficulty(), 0);
  EXPECT_EQ(Config::Diffuculties[DataFunctions::Difficulty()], "Easy");
  // No win is recorded yet, so each difficulty offers level 1.
  for (int d = 0; d < DataFunctions::DifficultyCount; ++d) {
    EXPECT_EQ(DataFunctions::LastSelectableLevelFor(d), 1) << "difficulty " << d;
  }
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music), 1);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Sound), 1);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Haptic), 1);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_DynmJoy), 0);
  // The defaults choose no fighter; the key stays absent.
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_SelectedCharacter_ID));
}

// A stored 0 and a missing key both read as 0, so the defaults have to go by whether the key
// exists. Sound and music were switched off and stay off, while haptic was not stored and gets its
// default of 1.
TEST_F(Progress, FirstStartDefaultsLeaveChosenSettingsAlone) {
  DataFunctions::SaveData(Config::PP_Sound, 0);
  DataFunctions::SaveData(Config::PP_Music, 0);
  Restart();
  DataFunctions::ApplyFirstStartDefaults();
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Sound), 0);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music), 0);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Haptic), 1);
}

}  // namespace
}  // namespace meta_test
