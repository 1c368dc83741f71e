/*
 * Plays the end panels and the HUD of a one-enemy level as a player sees them. The fixture builds
 * the arena, brings the match to a loss or a win with a chosen orange balance, and taps buttons by
 * name; the tests then compare the panels shown, the manager's balance, the saved preferences and
 * the traced button events. Derived fixtures change how adverts behave before the arena is built.
 * The unlock tests at the end need no match and call the level-completed script directly in an
 * empty world.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "LevelArena.h"
#include "match/AdvertButton.h"
#include "match/GamePlayMenu.h"
#include "match/HUDScript.h"
#include "match/LevelCompletedScript.h"
#include "meta/Config.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "services/AdsManager.h"
#include "services/EventManager.h"
#include "services/ServiceSettings.h"
#include "support/Taps.h"

namespace matchtest {
namespace {

using game::GamePlayManager;

// A level with one enemy whose adverts have loaded, played through its end panels by tapping
// their buttons the way a finger does.
class Menus : public ::testing::Test {
 protected:
  // The second of play gives the adverts time to load before a test reaches a watch button.
  explicit Menus(bool window = false) : arena({{1, 0, 0, 2}}, 1, 1, window) { arena.world.Seconds(1.0f); }

  GamePlayManager& m() { return *arena.manager; }
  platform::Scene& scene() { return arena.world.scene(); }
  // Paths below the menu's canvas, shown or not.
  platform::GameObject* Find(const std::string& path) {
    // The path starts below the menu object, so "GameOver/ReviveOffer" names a child of a panel. A
    // wrong path is recorded as a test failure here and gives null.
    platform::Transform* t = m()._gamePlayMenu->gameObject()->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) {
    platform::GameObject* o = Find(path);
    // Asks for activeInHierarchy, so an active button inside a hidden panel counts as not shown.
    return o && o->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) { return Find(path)->GetComponent<platform::Text>()->text; }

  // The name must be on screen, as for a finger.
  void Tap(const std::string& name) {
    testsupport::TapByName(name);
    arena.Frames(2);
  }
  // Sets the balance before the death and waits just past the delay after which the panel opens.
  // The helper returns void because ASSERT_TRUE needs that, and a failed assertion leaves only
  // this helper, not the calling test.
  void LoseWith(int balance) {
    m()._totalOranges = balance;
    m().PlayerDie();
    arena.world.Seconds(GamePlayManager::kPlayerDieDelay + 0.2f);
    ASSERT_TRUE(Shown("GameOver"));
  }
  // Both counts are set before the kill, so the win is settled with them. Five seconds outlast the
  // slow motion that comes before the completed panel.
  void WinWith(int balance, int collected) {
    m()._totalOranges = balance;
    m()._collectedOranges = collected;
    arena.KillFirstActive();
    arena.world.Seconds(5.0f);
    ASSERT_TRUE(Shown("LevelCompleted"));
  }
  // The default of -1 tells a balance that was never saved from a saved balance of 0.
  int SavedOranges() { return platform::PlayerPrefs::GetInt(game::Config::PP_Orange_Count, -1); }
  int ButtonEvents(const std::string& name) {
    int n = 0;
    // The comparison adds 1 for each event with this name and 0 for the others.
    for (const auto& e : platform::Trace::Events(game::trace::kButton)) n += e["name"] == name;
    return n;
  }

  LevelArena arena;
};

struct ReviveCase {
  const char* name;
  int extra;  // oranges beyond the price; negative when short
  bool revived;
};

class ReviveForOranges : public Menus, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveForOranges, SpendsThePriceOnlyWhenTheBalanceCoversIt) {
  const ReviveCase& c = GetParam();
  const int price = m().RevivePrice();
  // A price of at least 1 keeps the OneShort balance from going below zero. With a price of 10,
  // the cases start with 9, 10 and 13 oranges and should end with 9, 0 and 3.
  ASSERT_GT(price, 0);
  const int balance = price + c.extra;
  LoseWith(balance);
  EXPECT_EQ(TextOf("GameOver/ReviveForOrangesButton/ReviveForOrangesButtonLabel"),
            "Revive for\n" + std::to_string(price) + " Oranges");
  Tap("ReviveForOrangesButton");
  EXPECT_EQ(!m()._gameOver, c.revived);
  EXPECT_EQ(Shown("HUD"), c.revived);
  EXPECT_EQ(Shown("GameOver"), !c.revived);
  const int left = c.revived ? balance - price : balance;
  EXPECT_EQ(m()._totalOranges, left);
  // The saved value must match the one in memory after a refusal as well as after a purchase.
  EXPECT_EQ(SavedOranges(), left);
  EXPECT_EQ(platform::Engine::Current().time().timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Balance, ReviveForOranges,
                         ::testing::Values(ReviveCase{"OneShort", -1, false}, ReviveCase{"Exact", 0, true},
                                           ReviveCase{"ThreeOver", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class MenusInAWindow : public Menus {
 protected:
  MenusInAWindow() : Menus(true) {}
};

TEST_F(MenusInAWindow, AReviveByAdvertWaitsForTheCardToClose) {
  LoseWith(0);
  auto* events = platform::Objects::FindObjectOfType<game::EventManager>();
  Tap("WatchAdToReviveButton");
  arena.world.Seconds(1.0f);
  EXPECT_TRUE(m()._gameOver) << "no revive while the advert is up";
  // The card is looked up in the persistent scene, not in the level's own scene, and its Close
  // button may sit at any depth below it.
  platform::GameObject* card = arena.world.engine().persistentScene().Find("HouseAdCard");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(platform::UiEvents::Click(card->transform()->FindDeep("Close")->gameObject()));
  arena.Frames(3);
  EXPECT_FALSE(m()._gameOver);
  EXPECT_TRUE(Shown("HUD"));
  // Starting from a balance of 0, a revive that also charged the price would show up here.
  EXPECT_EQ(m()._totalOranges, 0) << "an advert revive is free";
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(platform::PlayerPrefs::GetInt(game::EventManager::kRewardNumberKey, 0), 1);
  EXPECT_EQ(ButtonEvents("WatchAdToReviveButton"), 1);
}

// Adverts that never load: the watch buttons say so and a tap on them grants nothing.
class MenusWithoutAdverts : public Menus {
 protected:
  // Called as the argument of the base constructor, so the mode is set before the base class
  // builds its arena and the adverts start to load. The false it returns is the window argument.
  static bool NoFill() {
    game::ServiceSettings::adModeFromCommandLine = game::AdMode::NoFill;
    return false;
  }
  MenusWithoutAdverts() : Menus(NoFill()) {}
  // The mode is a static setting that outlives the fixture, so without the reset the tests that
  // run later would get no adverts either.
  ~MenusWithoutAdverts() override { game::ServiceSettings::adModeFromCommandLine.reset(); }
};

TEST_F(MenusWithoutAdverts, TheWatchButtonsSaySoAndGrantNothing) {
  LoseWith(0);
  EXPECT_EQ(TextOf("GameOver/ReviveOffer/WatchAdToReviveButton/WatchAdToReviveButtonLabel"),
            game::AdvertButton::kNoAdvertText);
  Tap("WatchAdToReviveButton");
  arena.world.Seconds(1.0f);
  EXPECT_TRUE(m()._gameOver);
  // A refused tap leaves no button event, unlike a tap that starts an advert.
  EXPECT_EQ(ButtonEvents("WatchAdToReviveButton"), 0);
}

TEST_F(Menus, TheCountdownClosesTheReviveOfferButNotTheGameOverPanel) {
  LoseWith(0);
  EXPECT_TRUE(Shown("GameOver/ReviveOffer"));
  EXPECT_FALSE(Shown("GameOver/ReviveOffer/CloseOfferButton")) << "hidden for the first half second";
  // LoseWith returns about 0.2 seconds after the panel opens, so this wait reaches about 0.9
  // seconds, past the half second for which the button is hidden. The next wait goes on to about
  // 4.9, after the countdown has run out.
  arena.world.Seconds(0.7f);
  EXPECT_TRUE(Shown("GameOver/ReviveOffer/CloseOfferButton"));
  arena.world.Seconds(4.0f);
  EXPECT_FALSE(Shown("GameOver/ReviveOffer"));
  EXPECT_TRUE(Shown("GameOver"));
}

TEST_F(Menus, DoubleOrangesIsPaidOnceAndItsButtonThenRefuses) {
  WinWith(50, 7);  // the last enemy's oranges come on top
  const int collected = m()._collectedOranges;
  // Both numbers are read after the win has been banked, so they are the base for the bonus: a
  // payout adds the collected amount once more.
  const int banked = m()._totalOranges;
  ASSERT_GE(collected, 7);
  EXPECT_EQ(SavedOranges(), banked);
  EXPECT_EQ(TextOf("LevelCompleted/CollectedOranges"), std::to_string(collected));
  EXPECT_EQ(TextOf("LevelCompleted/BonusOranges"), "0");
  for (int tap = 0; tap < 3; ++tap) {
    Tap("DoubleOrangesButton");
    arena.world.Seconds(1.0f);  // headless, the house advert closes at once and a new one loads
    // The expected sum is the same on all three passes. The first tap pays, and a second payout
    // would give banked plus twice the collected amount.
    EXPECT_EQ(SavedOranges(), banked + collected) << "tap " << tap;
  }
  EXPECT_EQ(TextOf("LevelCompleted/BonusOranges"), std::to_string(collected));
  EXPECT_EQ(ButtonEvents("DoubleOrangesButton"), 1);
}

TEST_F(Menus, NextLevelLoadsTheFollowingLevel) {
  WinWith(0, 0);
  EXPECT_TRUE(Shown("LevelCompleted/NextLevelButton"));
  EXPECT_FALSE(Shown("LevelCompleted/ComingSoon"));
  Tap("NextLevelButton");
  arena.world.Seconds(1.5f);
  EXPECT_EQ(game::GlobalVariables::_level, 2);
  // Searched for again, because arena.manager was taken from the first level and the load brings a
  // new manager.
  auto* next = platform::Objects::FindObjectOfType<GamePlayManager>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->_currentLevel, 2);
}

TEST_F(Menus, TheLevelLabelAndItsDifficultyColour) {
  // Stored before LevelNameChanger runs, which takes the difficulty from the preferences and the
  // level from its argument, not from the level being played. The stored 2 also picks the third
  // colour.
  platform::PlayerPrefs::SetInt(game::Config::PP_Diffuculty, 2);
  m()._hUDScript->LevelNameChanger(12);
  EXPECT_EQ(TextOf("HUD/LevelBar/LevelName"), "Level 12 complete: ");
  auto* difficulty = Find("HUD/LevelBar/LevelDifficulty")->GetComponent<platform::Text>();
  EXPECT_EQ(difficulty->text, "Hard");
  ASSERT_GE(m()._hUDScript->_diffColours.size(), 3u);
  EXPECT_EQ(difficulty->color, m()._hUDScript->_diffColours[2]);
  // Makes sure the two colours differ, or the check above could pass with the wrong index.
  EXPECT_NE(difficulty->color, m()._hUDScript->_diffColours[1]);
}

TEST_F(Menus, HitsCountUpWithinTheWindowAndStartAgainAfterAPause) {
  game::HUDScript& hud = *m()._hUDScript;
  // Hits 0.3 seconds apart count as one run and reach 3. After the last one, 0.3 and then 1.0
  // seconds pass, which is long enough for the next hit to start again at 1.
  for (int i = 0; i < 3; ++i) {
    hud.TextHitEffect(1);
    arena.world.Seconds(0.3f);
  }
  // The text may be in either of two labels, so both are joined; an exact match also means that
  // the other one is empty.
  const std::string shown = TextOf("HUD/HitText0") + TextOf("HUD/HitText1");
  EXPECT_EQ(shown, "3 HIT!");
  arena.world.Seconds(1.0f);
  hud.TextHitEffect(1);
  // A search instead of an exact match, so text still held by the other label does not matter.
  EXPECT_NE((TextOf("HUD/HitText0") + TextOf("HUD/HitText1")).find("1 HIT!"), std::string::npos);
  hud.InfoTextEffect("Awesome!", -1);
  EXPECT_EQ(TextOf("HUD/TextInfo0") + TextOf("HUD/TextInfo1"), "Awesome!");
  const auto callouts = platform::Trace::Events(game::trace::kCallout);
  ASSERT_FALSE(callouts.empty());
  EXPECT_EQ(callouts.back()["text"], "Awesome!");
  // A revive clears both.
  LoseWith(m().RevivePrice());
  Tap("ReviveForOrangesButton");
  EXPECT_EQ(TextOf("HUD/HitText0") + TextOf("HUD/TextInfo0") + TextOf("HUD/TextInfo1"), "");
}

// ---- the next level is recorded for the difficulty played ----

struct UnlockCase {
  const char* name;
  int level;
  int difficulty;
  int storedBefore;
  int storedAfter;
  bool nextLevelOffered;
};

class NextLevelUnlock : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(NextLevelUnlock, RaisesTheStoredLevelAndOffersTheNextUpToTheLast) {
  const UnlockCase& c = GetParam();
  testsupport::TestWorld world;
  platform::PlayerPrefs::SetInt(game::Config::PP_Diffuculty, c.difficulty);
  // Each difficulty has its own key, so progress on one is stored apart from the others.
  const std::string key =
      game::Config::PP_CityLevel_Index + game::Config::LevelDiffucultyPrefix[static_cast<size_t>(c.difficulty)];
  platform::PlayerPrefs::SetInt(key, c.storedBefore);
  platform::Scene& s = world.scene();
  // The script gets two plain objects in place of its button and notice, which is all this check
  // needs.
  auto* script = s.CreateGameObject("Won")->AddComponent<game::LevelCompletedScript>();
  script->_nextLevelButton = s.CreateGameObject("Next");
  script->_comingSoonObject = s.CreateGameObject("Soon");
  // The stored level becomes the larger of its old value and the won level plus one: winning 12
  // turns 5 into 13 but leaves 20 alone. Winning 24 still stores 25, though the notice then takes
  // the button's place.
  script->CheckNextLevelAvailability(c.level);
  EXPECT_EQ(platform::PlayerPrefs::GetInt(key), c.storedAfter);
  EXPECT_EQ(script->_nextLevelButton->activeSelf(), c.nextLevelOffered);
  EXPECT_EQ(script->_comingSoonObject->activeSelf(), !c.nextLevelOffered);
  if (c.difficulty != 0) {
    EXPECT_EQ(platform::PlayerPrefs::GetInt(game::Config::PP_CityLevel_Index, 0), 0) << "easy progress untouched";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, NextLevelUnlock,
                         ::testing::Values(UnlockCase{"EasyFirstWin", 1, 0, 1, 2, true},
                                           UnlockCase{"HardReplayKeepsFurther", 12, 2, 20, 20, true},
                                           UnlockCase{"InsaneRaises", 12, 3, 5, 13, true},
                                           UnlockCase{"LastLevelIsComingSoon", 24, 0, 24, 25, false},
                                           UnlockCase{"TwentyThreeStillOffersNext", 23, 1, 23, 24, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace matchtest
