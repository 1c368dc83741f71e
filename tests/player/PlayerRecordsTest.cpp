// What PlayerControl keeps without a fighter: upgraded stats, fight statistics, request
// flags, the duel profile and the invulnerability window's timing.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "audio/GiveMeTheMusic.h"
#include "match/GamePlayManager.h"
#include "meta/DataFunctions.h"
#include "meta/SelfInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/EngineHost.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerControl.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using game::DataFunctions;
using game::PlayerControl;
using platform::PlayerPrefs;

namespace {

// A character description as a template holds it, not yet live: the caller sets fields first.
PlayerControl* Describe(platform::Scene& scene, int id) {
  platform::GameObject* o = scene.CreateGameObject("Character");
  // Inactive from the start, so nothing that depends on activation runs before the test has set
  // its fields.
  o->SetActive(false);
  auto* pc = o->AddComponent<PlayerControl>();
  pc->_id = id;
  return pc;
}

// Goes live at once, so whatever the character should load has to be in the store before this
// call. Tests that need the loaded values also run a frame afterwards.
PlayerControl* Live(platform::Scene& scene, int id = 3) {
  PlayerControl* pc = Describe(scene, id);
  pc->gameObject()->SetActive(true);
  return pc;
}

nlohmann::json SavedFile(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "prefs.json");
  // With exceptions switched off, a file that is missing or malformed gives a discarded value
  // instead of a throw. It is not an object, so OnDisk answers null for it.
  return nlohmann::json::parse(in, nullptr, false);
}

// What the store's file on disk says about a key (null when absent).
nlohmann::json OnDisk(const std::filesystem::path& dataDir, const std::string& key) {
  const nlohmann::json j = SavedFile(dataDir);
  if (!j.is_object() || !j.contains(key)) return nullptr;
  // Each key maps to an object that keeps the stored data in its "value" member.
  return j[key].value("value", nlohmann::json());
}

}  // namespace

TEST(PlayerControlValues, UpgradedStatsFollowTheSavedCountsOfThisCharacterOnly) {
  struct Case {
    int health, technique, punch, kick;  // saved upgrade counts for id 12
    float healthU, techniqueU, punchU, kickU;
  };
  // One upgrade adds 0.5 health, or 0.2 to technique, punch or kick. In the third row 1, 2, 3 and
  // 5 upgrades give 25 + 0.5, 1 + 0.4, 5 + 0.6 and 5 + 1.0. Negative counts act as 0 and counts
  // above 100 act as 100, so the largest health is 25 + 50 = 75, and 101 punch upgrades give the
  // same 25 as 100 would.
  const Case cases[] = {
      {0, 0, 0, 0, 25.0f, 1.0f, 5.0f, 5.0f},  // nothing bought: the base stats unchanged
      {4, 0, 0, 0, 27.0f, 1.0f, 5.0f, 5.0f},  // 4 health upgrades give +2
      {1, 2, 3, 5, 25.5f, 1.4f, 5.6f, 6.0f},
      {7, 0, 0, 0, 28.5f, 1.0f, 5.0f, 5.0f},  // duel rewards go past the five purchases
      // Hand-edited counts: none below the base, and no stat that a fight cannot hold.
      {-1, -5, std::numeric_limits<int>::min(), -2, 25.0f, 1.0f, 5.0f, 5.0f},
      {std::numeric_limits<int>::max(), 1000, 101, 100, 75.0f, 21.0f, 25.0f, 25.0f},
  };
  for (const Case& c : cases) {
    testsupport::TestWorld world;
    DataFunctions::SaveData("12.ChHUC", c.health);
    DataFunctions::SaveData("12.ChWTUC", c.technique);
    DataFunctions::SaveData("12.ChPPUC", c.punch);
    DataFunctions::SaveData("12.ChKPUC", c.kick);
    DataFunctions::SaveData("1.ChHUC", 9);  // another character's, and a prefix of "12"
    PlayerControl* pc = Describe(world.scene(), 12);
    // The object stays inactive here; SetValues alone reads the counts, so they have to be saved
    // before it.
    pc->SetValues();
    EXPECT_FLOAT_EQ(pc->_healthU, c.healthU);
    EXPECT_FLOAT_EQ(pc->_weaponTecniqueU, c.techniqueU);
    EXPECT_FLOAT_EQ(pc->_punchPowerU, c.punchU);
    EXPECT_FLOAT_EQ(pc->_kickPowerU, c.kickU);
    EXPECT_FLOAT_EQ(pc->_health, 25.0f);  // the base stays the base
  }
}

TEST(PlayerControlValues, StatisticsAreCountedStoredAndFlushedUnderTheirOwnKeys) {
  using Method = void (PlayerControl::*)();
  struct Case {
    Method count;
    const char* key;
    int PlayerControl::*field;
  };
  // Each row ties a counting method to its key and its field through member pointers, so a method
  // that writes to another one's key or field fails its row.
  const Case cases[] = {
      {&PlayerControl::TotalCareerFights, "totalCareerFights", &PlayerControl::totalCareerFights},
      {&PlayerControl::NumberCareerWinFights, "numberWinCareer", &PlayerControl::numberWinCareer},
      {&PlayerControl::NumberCareerLoseFights, "numberLoseCareer", &PlayerControl::numberLoseCareer},
      {&PlayerControl::TotalPVPFights, "totalPVPFights", &PlayerControl::totalPVPFights},
      {&PlayerControl::NumberPVPWinFights, "numberWinPVP", &PlayerControl::numberWinPVP},
      {&PlayerControl::NumberPVPLoseFights, "numberLosePVP", &PlayerControl::numberLosePVP},
  };
  for (const Case& c : cases) {
    testsupport::TestWorld world;
    PlayerControl* pc = Live(world.scene());
    world.Frames(1);
    (pc->*c.count)();
    (pc->*c.count)();
    EXPECT_EQ(pc->*c.field, 2) << c.key;
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 2) << c.key;
    // Flushed at once: the file already says so, before any clean exit.
    EXPECT_EQ(OnDisk(world.dataDir(), c.key), 2) << c.key;
    int others = 0;
    // Comparing the key pointers is enough: both come from the same table, so a row equals itself,
    // and keys with different text have different addresses.
    for (const Case& o : cases) others += (o.key != c.key) ? pc->*o.field : 0;
    EXPECT_EQ(others, 0) << c.key;
  }
}

TEST(PlayerControlValues, HandEditedStatisticsNeitherGoNegativeNorOverflow) {
  // A stored -5 is taken as 0, so one more fight makes 1. At the largest int the count stays where
  // it is, because adding one would overflow.
  for (auto [stored, counted] :
       {std::pair{-5, 1}, {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
    testsupport::TestWorld world;
    PlayerPrefs::SetInt("totalCareerFights", stored);
    PlayerControl* pc = Live(world.scene());
    world.Frames(1);
    pc->TotalCareerFights();
    EXPECT_EQ(pc->totalCareerFights, counted) << "stored " << stored;
    EXPECT_EQ(PlayerPrefs::GetInt("totalCareerFights"), counted) << "stored " << stored;
  }
}

TEST(PlayerControlValues, StatisticsAndTheDuelProfileComeBackInTheNextRun) {
  // Declared before both engines, so the directory outlives them.
  testsupport::TempDir data("oa-player");
  platform::EngineOptions options;
  options.dataDir = data.path();
  {
    // This engine is destroyed at the end of the block, before the second one opens the same data
    // directory.
    platform::EngineHost engine(options);
    PlayerControl* pc = Live(engine.activeScene());
    engine.RunFrames(1);
    pc->NumberCareerWinFights();
    pc->TotalPVPFights();
    pc->TotalPVPFights();
    PlayerPrefs::SetInt("index", 4);
    PlayerPrefs::SetString("pvpName", "Ace");
  }
  // Drops the first run's output, so the lines looked for below come from the second run.
  platform::Log::Clear();
  platform::EngineHost engine(options);
  PlayerControl* pc = Describe(engine.activeScene(), 3);
  pc->numberLosePVP = 7;  // absent from the store: the field's value stays
  pc->gameObject()->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(pc->numberWinCareer, 1);
  EXPECT_EQ(pc->totalPVPFights, 2);
  EXPECT_EQ(pc->totalCareerFights, 0);
  EXPECT_EQ(pc->numberLosePVP, 7);
  EXPECT_EQ(pc->index, 4);
  EXPECT_EQ(pc->pvpName, "Ace");
  EXPECT_TRUE(platform::Log::Contains("INDEX: 4"));
  EXPECT_TRUE(platform::Log::Contains("Name: Ace"));
}

TEST(PlayerControlValues, AStoredAvatarOutsideTheTableIsKeptInsideIt) {
  // The index is held to 0..8: 42 becomes 8, -3 becomes 0, and 8 itself is still allowed.
  for (auto [stored, expected] : {std::pair{42, 8}, {-3, 0}, {8, 8}}) {
    testsupport::TestWorld world;
    PlayerPrefs::SetInt("index", stored);
    PlayerControl* pc = Describe(world.scene(), 3);
    pc->gameObject()->SetActive(true);
    world.Frames(1);
    EXPECT_EQ(pc->index, expected) << "stored " << stored;
  }
}

TEST(PlayerControlValues, AnAbsentDuelProfileLeavesTheFieldsAndSaysNothing) {
  testsupport::TestWorld world;
  platform::Log::Clear();
  PlayerControl* pc = Describe(world.scene(), 3);
  // Set before activation, so loading had its chance to overwrite them; with no stored profile
  // they must survive.
  pc->index = 2;
  pc->pvpName = "Kid";
  pc->gameObject()->SetActive(true);
  world.Frames(1);
  EXPECT_EQ(pc->index, 2);
  EXPECT_EQ(pc->pvpName, "Kid");
  EXPECT_FALSE(platform::Log::Contains("INDEX: "));
  EXPECT_FALSE(platform::Log::Contains("Name: "));
}

TEST(PlayerControlValues, RequestFlagsStoreTheirOwnNameAndFlush) {
  using Method = void (PlayerControl::*)();
  struct Case {
    Method raise;
    const char* key;
    std::string PlayerControl::*field;
  };
  // A raised request stores its own key as the value, so one string serves as key, stored value
  // and field value.
  const Case cases[] = {
      {&PlayerControl::CharacterChoice, "CharacterChoice", &PlayerControl::characterChoice},
      {&PlayerControl::OnlinePVPChoice, "onlinePVPChoice", &PlayerControl::onlinePVPChoice},
      {&PlayerControl::GiveWeaponReward, "weaponReward", &PlayerControl::weaponReward},
  };
  for (const Case& c : cases) {
    testsupport::TestWorld world;
    platform::Log::Clear();
    PlayerControl* pc = Live(world.scene());
    (pc->*c.raise)();
    EXPECT_EQ(pc->*c.field, c.key);
    EXPECT_EQ(PlayerPrefs::GetString(c.key), c.key);
    EXPECT_EQ(OnDisk(world.dataDir(), c.key), c.key) << c.key;
    // Only the weapon reward says so in the log.
    EXPECT_EQ(platform::Log::Contains("player weapon"), std::string(c.key) == "weaponReward") << c.key;
    // The receiver serves it once.
    std::string served;
    // Serving a request uses it up, so the second call finds nothing to serve.
    EXPECT_TRUE(DataFunctions::ServeRequest(c.key, served));
    EXPECT_FALSE(DataFunctions::ServeRequest(c.key, served));
  }
}

TEST(PlayerControlWindow, TwoCallsInARowEndTheWindowAfterTheSecond) {
  testsupport::TestWorld world;
  PlayerControl* pc = Live(world.scene());
  pc->MakeInaktive(1.0f);
  world.Seconds(0.5f);
  // The second call replaces the pending end of the first. The window then closes at 0.5 + 1.0 =
  // 1.5 s, so it is still open at 1.25 s, when the first call alone would have ended it at 1.0 s,
  // and closed at 1.55 s.
  pc->MakeInaktive(1.0f);
  world.Seconds(0.75f);  // 1.25 s after the first call
  EXPECT_TRUE(pc->_inactive);
  world.Seconds(0.3f);  // 1.05 s after the second
  EXPECT_FALSE(pc->_inactive);
}

TEST(PlayerControlWindow, TheFirstInputWaitOutlastsTheDelayedCancel) {
  testsupport::TestWorld world;
  PlayerControl* pc = Live(world.scene());
  pc->MakeInaktive(0.5f);
  // While this flag is set, the end that comes due after 0.5 s does not close the window.
  // WaitforInput then clears both flags.
  pc->_waitForInput = true;
  world.Seconds(1.0f);
  EXPECT_TRUE(pc->_inactive);
  pc->WaitforInput();
  EXPECT_FALSE(pc->_inactive);
  EXPECT_FALSE(pc->_waitForInput);
}

TEST(PlayerControlWindow, CancellingThePendingCallKeepsTheWindowOpen) {
  testsupport::TestWorld world;
  PlayerControl* pc = Live(world.scene());
  pc->MakeInaktive(0.5f);
  // Cancels only the scheduled end and leaves the flag alone, so a caller that does this has to
  // end the window in some other way.
  pc->CancelInactiveInvoke();
  world.Seconds(1.0f);
  EXPECT_TRUE(pc->_inactive);
}

TEST(PlayerControlPartners, InTheMenuSceneTheDescriptionLooksForNoMatch) {
  for (bool menu : {true, false}) {
    testsupport::TestWorld world;
    platform::GameObject* hub = world.scene().CreateGameObject("GamePlayManager");
    auto* manager = hub->AddComponent<game::GamePlayManager>();
    // The menu flag has to be set before the character goes live, since the partners are checked
    // without running a frame.
    hub->AddComponent<game::GiveMeTheMusic>()->_menu = menu;
    PlayerControl* pc = Live(world.scene());
    ASSERT_NE(pc->music, nullptr);
    // The manager exists in both rounds, so a null pointer in the menu means the search was
    // skipped, not that it found nothing.
    EXPECT_EQ(pc->gamePlayManager, menu ? nullptr : manager) << "menu " << menu;
  }
}

// In the menu every character copies the duel profile as it stands into "index" and
// "pvpName", so that the next duel's HUD shows it; in a match nothing is copied.
TEST(PlayerControlPartners, InTheMenuTheDuelProfileIsCopiedEveryFrame) {
  for (bool menu : {true, false}) {
    testsupport::TestWorld world;
    world.scene().CreateGameObject("Music")->AddComponent<game::GiveMeTheMusic>()->_menu = menu;
    auto* profile = world.scene().CreateGameObject("UserInfo")->AddComponent<game::SelfInfo>();
    PlayerControl* pc = Live(world.scene());
    world.Frames(1);
    // The profile changes only after the character has run a frame, so a copy made once at the
    // start would miss these values.
    profile->index = 6;
    profile->nameForPVPUser = "Knuckles";
    world.Frames(1);
    // The default of -1 stands for a key that was never written, which is what a match must leave
    // behind.
    EXPECT_EQ(PlayerPrefs::GetInt("index", -1), menu ? 6 : -1) << "menu " << menu;
    EXPECT_EQ(PlayerPrefs::GetString("pvpName", "none"), menu ? "Knuckles" : "none") << "menu " << menu;
    EXPECT_EQ(pc->pvpName, menu ? "Knuckles" : "");
  }
}
