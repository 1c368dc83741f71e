// The carousel, the level selector and the difficulty of the main menu.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>

#include "MenuWorld.h"
#include "menu/MenuFocus.h"
#include "menu/MenuManager.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/TraceEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"

namespace menutest {
namespace {

using game::Config;
using game::DataFunctions;
using platform::PlayerPrefs;

// Ends in a slash so that a child's name can be appended directly.
constexpr const char* kSelector = "MenuCanvas/LevelOptions/LevelSelector/";

struct LevelCase {
  const char* name;
  int difficulty;
  // Empty means the key is never written, which is a different case from a stored 0, though both
  // offer level 1 only.
  std::optional<int> stored;  // under the difficulty's progress key
  int last;                   // the highest level offered
};
// A failing case is named, not dumped as bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelSelector : public ::testing::TestWithParam<LevelCase> {
 protected:
  MenuWorld w;
  // Reads the button's own flag, which says whether it can be pressed and not whether it is on
  // screen.
  bool Interactable(const char* button) {
    return w.Find(std::string(kSelector) + button)->GetComponent<platform::Button>()->interactable;
  }
};

TEST_P(LevelSelector, OffersTheUnlockedLevelsOfTheDifficultyStartingAtTheHighest) {
  const LevelCase& c = GetParam();
  // The menu has to find these values when it opens, so they are saved in the callback handed to
  // Open and not after it.
  w.Open([&] {
    DataFunctions::SaveData(Config::PP_Diffuculty, c.difficulty);
    if (c.stored) DataFunctions::SaveData(DataFunctions::LevelKey(c.difficulty), *c.stored);
    // Another difficulty's progress is not this one's.
    DataFunctions::SaveData(DataFunctions::LevelKey((c.difficulty + 1) % 4), 20);
  });
  EXPECT_EQ(w.TextOf(std::string(kSelector) + "LevelText"), "Level " + std::to_string(c.last));
  // The menu opens on the highest level, so stepping forward is barred from the start and stepping
  // back is barred only when that level is 1.
  EXPECT_EQ(Interactable("PrewLevelButton"), c.last > 1);
  EXPECT_FALSE(Interactable("NextLevelButton"));
  // With a single level there is nowhere to step, so the rest applies only from two levels up.
  if (c.last == 1) return;
  w.Tap("PrewLevelButton");
  EXPECT_EQ(w.m()._level, c.last - 1);
  EXPECT_TRUE(Interactable("NextLevelButton"));
  w.Tap("NextLevelButton");
  EXPECT_EQ(w.m()._level, c.last);
  // Pressing past either end keeps the level inside the range.
  w.m().SelectLevel(1);
  EXPECT_EQ(w.m()._level, c.last);
  // More steps than needed, to push against the lower end: with 7 levels, six steps reach level 1
  // and the other four must change nothing.
  for (int i = 0; i < c.last + 3; ++i) w.m().SelectLevel(-1);
  EXPECT_EQ(w.TextOf(std::string(kSelector) + "LevelText"), "Level 1");
  EXPECT_FALSE(Interactable("PrewLevelButton"));
}

// The stored number is brought into the range 1 to 24 before use: 0 and -7 become 1, while 25 and
// 400 become 24.
INSTANTIATE_TEST_SUITE_P(Progress, LevelSelector,
                         ::testing::Values(LevelCase{"NothingStored", 0, std::nullopt, 1},
                                           LevelCase{"ZeroStored", 2, 0, 1},
                                           LevelCase{"NormalAfterTheLastLevel", 1, 25, 24},
                                           LevelCase{"HardSeven", 2, 7, 7}, LevelCase{"InsaneTwo", 3, 2, 2},
                                           LevelCase{"BelowZeroReadsAsOne", 0, -7, 1},
                                           LevelCase{"FarPastTheLastReadsAsTheLast", 2, 400, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DifficultyCase {
  const char* name;
  int stored;
  int shown;  // the difficulty the label shows
};
// A failing case is named, not dumped as bytes.
void PrintTo(const DifficultyCase& c, std::ostream* os) { *os << c.name; }

class DifficultyLabel : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(DifficultyLabel, NamesTheStoredDifficultyInItsColour) {
  const DifficultyCase& c = GetParam();
  MenuWorld w;
  w.Open([&] { DataFunctions::SaveData(Config::PP_Diffuculty, c.stored); });
  const auto* label = w.m()._diffucultyText;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, Config::Diffuculties[static_cast<size_t>(c.shown)]);
  // Stops the test before the colour list is indexed if it doesn't have one entry per difficulty.
  ASSERT_EQ(w.m()._diffucultyColors.size(), 4u);
  EXPECT_EQ(label->color, w.m()._diffucultyColors[static_cast<size_t>(c.shown)]);
}

// A stored value outside the table is moved to its nearest end, so 9 shows entry 3 and -4 shows
// entry 0.
INSTANTIATE_TEST_SUITE_P(Stored, DifficultyLabel,
                         ::testing::Values(DifficultyCase{"Easy", 0, 0}, DifficultyCase{"Normal", 1, 1},
                                           DifficultyCase{"Hard", 2, 2}, DifficultyCase{"Insane", 3, 3},
                                           DifficultyCase{"PastTheTableReadsAsTheLast", 9, 3},
                                           DifficultyCase{"BelowTheTableReadsAsTheFirst", -4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DifficultyButton, ChoosesNormalAndItsLevelsButLeavesTheLabelUntilTheNextVisit) {
  MenuWorld w;
  // The two difficulties hold different progress, 9 and 5, so the level shown tells which one the
  // menu is using.
  w.Open([] {
    DataFunctions::SaveData(Config::PP_Diffuculty, 3);
    DataFunctions::SaveData(DataFunctions::LevelKey(3), 9);
    DataFunctions::SaveData(DataFunctions::LevelKey(1), 5);
  });
  EXPECT_EQ(w.m()._level, 9);
  w.Tap("DifficultyButton");
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Diffuculty), 1);
  EXPECT_EQ(w.m()._lastLevel, 5);
  EXPECT_EQ(w.m()._level, 5);
  // The saved difficulty and the levels have already changed here, but the label is only written
  // again when the menu is reopened.
  EXPECT_EQ(w.m()._diffucultyText->text, "Insane");
  w.Reopen();
  EXPECT_EQ(w.m()._diffucultyText->text, "Normal");
}

TEST(Carousel, SteppingLeftFromTheFirstShowsTheComingSoonPlaceholderWithNothingToDo) {
  MenuWorld w;
  // A filled purse makes an unwanted purchase or upgrade visible as a smaller balance at the end.
  w.Open([] { PlayerPrefs::SetInt(Config::PP_Orange_Count, 5000); });
  ASSERT_EQ(w.m()._characterInd, 0);
  w.Tap("PrewCharButton");
  // Stepping back from position 0 wraps to the last entry, which is the placeholder; Shown() gives
  // null for it.
  EXPECT_EQ(w.m()._characterInd, static_cast<int>(w.m()._chs.size()) - 1);
  EXPECT_EQ(w.Shown(), nullptr);
  EXPECT_TRUE(w.IsShown("MenuCanvas/ComingSoonText"));
  EXPECT_FALSE(w.IsShown("MenuCanvas/PlayButton"));
  EXPECT_FALSE(w.IsShown("MenuCanvas/UnlockButton"));
  EXPECT_EQ(w.m()._upgradePanel->alpha, 0.0f);
  // Every frame's checks and every handler leave the placeholder alone.
  w.world.Frames(30);
  // The handlers are called directly because their buttons are hidden here, so each has to cope by
  // itself with there being no fighter.
  w.m().PlayGame();
  w.m().UpgradeHealth();
  w.m().UnlockCharacter();
  // The play button loads its level half a second after the press, so a full second is enough for
  // a wrongly started load to show.
  w.world.Seconds(1.0f);
  EXPECT_FALSE(w.InLevel());
  EXPECT_EQ(PlayerPrefs::GetInt(Config::PP_Orange_Count), 5000);
  // And one more step wraps round to the first fighter.
  w.Tap("NextCharButton");
  EXPECT_EQ(w.m()._characterInd, 0);
  EXPECT_TRUE(w.IsShown("MenuCanvas/PlayButton"));
}

TEST(Carousel, InDuelModeTheComingSoonPlaceholderOffersNoDuel) {
  MenuWorld w;
  w.Open();
  w.Tap("DuelModeButton");
  ASSERT_TRUE(w.IsShown("MenuCanvas/PVPButton"));
  w.Tap("PrewCharButton");
  ASSERT_EQ(w.Shown(), nullptr);
  EXPECT_FALSE(w.IsShown("MenuCanvas/PVPButton"));
  // Called directly, since the button is hidden for the placeholder.
  w.m().PVPActivator();
  // A duel's greeting takes about 3.5 s from press to level (0.5 + 1.5 + 1.5), so 4 s would be
  // enough to see one load.
  w.world.Seconds(4.0f);
  EXPECT_FALSE(w.InLevel());
}

TEST(Carousel, OnlyTheShownFighterIsVisibleOnTheStand) {
  MenuWorld w;
  w.Open();
  // A fighter is hidden by switching off the first child of its first child, not the fighter's own
  // object, so this lookup depends on that shape of hierarchy.
  auto visible = [&](size_t i) {
    return w.m()._chs[i]->transform()->GetChild(0)->GetChild(0)->gameObject()->activeSelf();
  };
  // The step number doubles as the expected position, which holds because the menu opens at
  // position 0 and each pass ends with one tap to the right. The placeholder's position is covered
  // too.
  for (size_t step = 0; step < w.m()._chs.size(); ++step) {
    for (size_t i = 0; i < w.m()._chs.size(); ++i) EXPECT_EQ(visible(i), i == step) << "step " << step;
    w.Tap("NextCharButton");
  }
}

TEST(Carousel, FightersOnTheStandStandStill) {
  MenuWorld w;
  w.Open();
  // Long enough for a body that still obeys gravity to have moved visibly from its place.
  w.world.Seconds(2.0f);
  for (platform::GameObject* fighter : w.m()._chs) {
    EXPECT_EQ(fighter->transform()->localPosition(), platform::Vec3(0.0f)) << fighter->name;
    EXPECT_EQ(fighter->transform()->parent(), w.m()._playersHolder);
    // A fighter may have no body at all; one that has it must be kinematic, or physics would pull
    // it off the stand.
    if (auto* body = fighter->GetComponent<platform::Rigidbody>()) {
      EXPECT_TRUE(body->isKinematic());
    }
  }
}

TEST(Carousel, ABoughtFighterShowsPlayAndALockedOneItsPrice) {
  MenuWorld w;
  w.Open();
  w.Tap("NextCharButton");
  ASSERT_NE(w.Shown(), nullptr);
  ASSERT_FALSE(w.Shown()->_unlocked);
  EXPECT_TRUE(w.IsShown("MenuCanvas/UnlockButton"));
  EXPECT_FALSE(w.IsShown("MenuCanvas/PlayButton"));
  EXPECT_EQ(w.TextOf("MenuCanvas/UnlockButton/UnlockPrice"), std::to_string(w.Shown()->_price));
  EXPECT_EQ(w.m()._upgradePanel->alpha, 0.75f);
  // Copied to a local so the callback below need not ask a menu that is just being reopened.
  const int id = w.Shown()->_id;
  // A 1 under the fighter's own key marks it as bought, and the menu picks that up when it opens
  // again.
  w.Open([&] { DataFunctions::SaveData(DataFunctions::CharacterKey(id), 1); });
  w.Tap("NextCharButton");
  EXPECT_TRUE(w.IsShown("MenuCanvas/PlayButton"));
  EXPECT_FALSE(w.IsShown("MenuCanvas/UnlockButton"));
  EXPECT_EQ(w.m()._upgradePanel->alpha, 1.0f);
}

TEST(Carousel, StartsAtTheFighterLastSentIntoAFightOrAtTheFirst) {
  MenuWorld w;
  w.Open([] { DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, 1); });
  ASSERT_NE(w.Shown(), nullptr);
  EXPECT_EQ(w.Shown()->_id, 1);
  // No fighter has this id, so the menu falls back to the first position.
  w.Open([] { DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, 777); });
  EXPECT_EQ(w.m()._characterInd, 0);
}

TEST(SettingsPanel, StartsHiddenWithTheVersionAndToggles) {
  MenuWorld w;
  w.Open();
  ASSERT_NE(w.m()._credits, nullptr);
  EXPECT_FALSE(w.m()._credits->activeSelf());
  EXPECT_EQ(w.m()._creditsInfoText->text, "Settings\n" + Config::version);
  w.Tap("SettingsButton");
  // Stricter than activeSelf: the parents have to be active as well for the panel to count as
  // open.
  EXPECT_TRUE(w.m()._credits->activeInHierarchy());
  // The open panel dims and covers the menu: its own close button shuts it.
  w.Tap("SettingsClose");
  EXPECT_FALSE(w.m()._credits->activeInHierarchy());
}

}  // namespace
}  // namespace menutest

namespace menutest {
namespace {

// The menu without a pointer: arrows move the focus over the buttons, Enter presses.
class KeyboardMenu : public ::testing::Test {
 protected:
  // One frame down and one frame up make a complete press. Without the released frame, a second
  // call with the same key would look like the key being held.
  void Press(platform::KeyCode key) {
    w.world.engine().input().SetKey("test", key, true);
    w.world.Frames(1);
    w.world.engine().input().SetKey("test", key, false);
    w.world.Frames(1);
  }
  // Moves the focus forward until it rests on the named button; false when it never does.
  bool FocusOn(const std::string& name) {
    // The limit turns a missing or unreachable button into a false result in place of an endless
    // loop. Each pass moves first and looks afterwards, so the focus moves at least once.
    for (int i = 0; i < 60; ++i) {
      Press(platform::KeyCode::RightArrow);
      if (focus()->focused && focus()->focused->gameObject()->name == name) return true;
    }
    return false;
  }
  // Looked up on each call, so it is not a pointer kept from before the menu was opened.
  game::MenuFocus* focus() { return w.Find("MenuCanvas")->GetComponent<game::MenuFocus>(); }
  MenuWorld w;
};

TEST_F(KeyboardMenu, ArrowsReachTheCarouselAndEnterStepsIt) {
  w.Open();
  ASSERT_NE(focus(), nullptr);
  EXPECT_EQ(focus()->focused, nullptr) << "no focus until a key asks for one";
  ASSERT_TRUE(FocusOn("NextCharButton"));
  Press(platform::KeyCode::Return);
  EXPECT_EQ(w.m()._characterInd, 1);
  // Hidden and disabled buttons are skipped: the play button is gone for a locked fighter.
  for (platform::Button* b : focus()->Choices()) {
    EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    EXPECT_TRUE(b->IsInteractable());
    EXPECT_NE(b->gameObject()->name, "PlayButton");
    // Nothing is stored in this test, so level 1 is also the highest one and the button to the
    // next level is disabled.
    EXPECT_NE(b->gameObject()->name, "NextLevelButton");
  }
}

TEST_F(KeyboardMenu, TheGamepadsAPressesToo) {
  // The upgrade has to be paid for, so the balance must cover its price.
  w.Open([] { DataFunctions::SaveData(Config::PP_Orange_Count, 100); });
  ASSERT_TRUE(FocusOn("UpgradeHealthButton"));
  Press(platform::KeyCode::Space);
  // The first fighter's health upgrade goes from nothing stored to 1, which shows that the focused
  // button was really pressed.
  EXPECT_EQ(DataFunctions::GetIntData(DataFunctions::HealthUpgradeKey(0)), 1);
}

}  // namespace
}  // namespace menutest

namespace menutest {
namespace {

// Which of the big buttons a fighter gets, by mode and by how it may be played.
struct ButtonsCase {
  const char* name;
  bool duel;
  // Also the number of taps to the right from the first fighter.
  int position;  // 0: a fighter unlocked by design; 1: one to buy
  bool bought;
  bool play, unlock, pvp, freeWeapon;
};

void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }

class FighterButtons : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(FighterButtons, FollowTheModeAndTheFightersOwnership) {
  const ButtonsCase& c = GetParam();
  MenuWorld w;
  w.Open([&] {
    // Key 1 belongs to the fighter one step to the right, the one the bought cases move to.
    if (c.bought) DataFunctions::SaveData(DataFunctions::CharacterKey(1), 1);
  });
  w.Tap(c.duel ? "DuelModeButton" : "CareerModeButton");
  for (int i = 0; i < c.position; ++i) w.Tap("NextCharButton");
  ASSERT_EQ(w.m().isPVP, c.duel);
  EXPECT_EQ(w.IsShown("MenuCanvas/PlayButton"), c.play);
  EXPECT_EQ(w.IsShown("MenuCanvas/UnlockButton"), c.unlock);
  EXPECT_EQ(w.IsShown("MenuCanvas/PVPButton"), c.pvp);
  EXPECT_EQ(w.IsShown("MenuCanvas/FreeGunButton"), c.freeWeapon);
  EXPECT_EQ(w.m()._upgradePanel->alpha, c.unlock ? 0.75f : 1.0f);
}

// A locked fighter gets only the unlock button in either mode. An owned one gets play and the free
// weapon in career mode but just the duel button in duel mode, whether it was bought or unlocked
// by design.
INSTANTIATE_TEST_SUITE_P(Modes, FighterButtons,
                         ::testing::Values(ButtonsCase{"CareerUnlocked", false, 0, false, true, false, false, true},
                                           ButtonsCase{"CareerLocked", false, 1, false, false, true, false, false},
                                           ButtonsCase{"CareerBought", false, 1, true, true, false, false, true},
                                           ButtonsCase{"DuelUnlocked", true, 0, false, false, false, true, false},
                                           ButtonsCase{"DuelLocked", true, 1, false, false, true, false, false},
                                           ButtonsCase{"DuelBought", true, 1, true, false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuMusic, PlaysTheMenuTrack) {
  MenuWorld w;
  w.Open();
  bool menuTrack = false;
  // Gathers over all music events, so the menu track may come at any place among them.
  for (const nlohmann::json& e : platform::Trace::Events(game::trace::kMusic)) menuTrack |= e["name"] == "Menu";
  EXPECT_TRUE(menuTrack);
}

}  // namespace
}  // namespace menutest
