// The duel level (26) in the level scene: the rival drawn from the designer's lists, the duel's
// own panels and counters, leaving, another duel, and the upgrade offer of its panels.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <set>
#include <string>

#include "LevelArena.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayMenu.h"
#include "match/HUDScript.h"
#include "match/PVPOnline.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "player/PlayerControl.h"
#include "support/CaseName.h"
#include "support/Taps.h"

namespace matchtest {
namespace {

using game::DataFunctions;
using game::PVPOnline;
using platform::PlayerPrefs;

// The level the game would have been told to play; put back afterwards.
struct PlayingLevel {
  // The old level is saved in the initializer, before the body overwrites it.
  explicit PlayingLevel(int level) : saved(game::GlobalVariables::_level) { game::GlobalVariables::_level = level; }
  ~PlayingLevel() { game::GlobalVariables::_level = saved; }
  int saved;
};

// A duel arena: one wave of nine placed opponents, of which the manager takes one.
class DuelArena {
 public:
  // The plan is repeated for each wave. A second wave gives a second rival within the same duel,
  // and the window flag decides whether adverts are really shown.
  explicit DuelArena(uint32_t seed = 1, bool window = false, int waves = 1)
      : level_(DataFunctions::DuelLevel),
        arena(std::vector<WavePlan>(static_cast<size_t>(waves), WavePlan{9, 0, 0, 2}), DataFunctions::DuelLevel, seed,
              window) {
    // Gives the scene a second to start, so the rival is drawn and standing before a test looks at
    // it.
    arena.world.Seconds(1.0f);
  }

  // Looked up anew at each call, because another duel loads the scene again and a kept pointer
  // would belong to the old one.
  PVPOnline& pvp() { return *platform::Objects::FindObjectOfType<PVPOnline>(); }
  game::GamePlayManager& m() { return *platform::Objects::FindObjectOfType<game::GamePlayManager>(); }
  // Finds a part by its path below the PVPOnline object, hidden or not, and names the path in the
  // failure when it is not there.
  platform::GameObject* Part(const std::string& path) {
    platform::Transform* t = pvp().transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) { return Part(path)->activeInHierarchy(); }
  std::string TextOf(const std::string& path) { return Part(path)->GetComponent<platform::Text>()->text; }
  // The one child of `list` that is shown; -1 for none or several.
  int ShownChild(const std::string& list) {
    // Looks at each child's own switch, so the answer is the same while the list or its panel is
    // hidden. Two shown children give -1, which also catches a picture left on from before.
    int shown = -1;
    int count = 0;
    platform::Transform* t = pvp().transform()->Find(list);
    for (int i = 0; i < t->childCount(); ++i) {
      if (t->GetChild(i)->gameObject()->activeSelf()) {
        shown = i;
        ++count;
      }
    }
    return count == 1 ? shown : -1;
  }
  void Tap(const std::string& name) {
    testsupport::TapByName(name);
    arena.Frames(2);
  }
  // Goes through a real kill and waits until the panel is up. An ASSERT in a helper leaves only
  // the helper, not the test that called it.
  void Win() {
    arena.KillFirstActive();
    arena.world.Seconds(5.0f);
    ASSERT_TRUE(Shown("PVPWinPanel"));
  }
  void Lose() {
    m().PlayerDie();
    // The panel comes after the manager's own delay; half a second more lets it open.
    arena.world.Seconds(game::GamePlayManager::kPlayerDieDelay + 0.5f);
    ASSERT_TRUE(Shown("PVPLosePanel"));
  }
  static int Pref(const char* key) { return PlayerPrefs::GetInt(key, 0); }
  static std::vector<nlohmann::json> Duel(const char* what) {
    std::vector<nlohmann::json> out;
    for (const auto& e : platform::Trace::Events(game::trace::kDuel))
      if (e[game::trace::field::kWhat] == what) out.push_back(e);
    return out;
  }

 private:
  // Must be declared before the arena: members are built in this order, so the level is already
  // set when the arena loads its scene. They go in reverse, so the old level comes back only after
  // the arena is gone.
  PlayingLevel level_;

 public:
  LevelArena arena;
};

TEST(DuelRival, IsDrawnFromTheListsWithTheSeedAndShownOnTheOverlay) {
  std::set<int> drawn;
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    DuelArena duel(seed);
    const PVPOnline& pvp = duel.pvp();
    const int rival = pvp.randomNumber;
    ASSERT_GE(rival, 0);
    ASSERT_LT(static_cast<size_t>(rival), pvp.randomName.size());
    EXPECT_EQ(pvp.randomName.size(), 10u);
    // One index picks the flag, the icon and the name, so all three must agree with the number
    // drawn.
    EXPECT_EQ(duel.ShownChild("PVP Online/RivalCard/RivalFlags"), rival) << "seed " << seed;
    EXPECT_EQ(duel.ShownChild("PVP Online/RivalCard/RivalIcons"), rival) << "seed " << seed;
    EXPECT_EQ(duel.TextOf("PVP Online/RivalCard/RivalName"), pvp.randomName[static_cast<size_t>(rival)]);
    const auto opponent = DuelArena::Duel(game::trace::duel::kOpponent);
    // Exactly one for each seed, so the draw happens once in a duel and nothing from the seed
    // before is counted.
    ASSERT_EQ(opponent.size(), 1u);
    EXPECT_EQ(opponent[0][game::trace::field::kIndex], rival);
    EXPECT_EQ(opponent[0][game::trace::field::kName], pvp.randomName[static_cast<size_t>(rival)]);
    EXPECT_EQ(duel.m()._activeEnemies.size(), 1u) << "one opponent in the wave";
    drawn.insert(rival);
    if (seed == 1) {
      // rival is a plain number taken from the first arena, so the comparison does not look into
      // that arena again once a second one is up.
      DuelArena again(seed);
      EXPECT_EQ(again.pvp().randomNumber, rival) << "the same seed draws the same rival";
    }
  }
  // Two seeds may well draw the same rival, so more than one different result is asked for, not
  // five.
  EXPECT_GT(drawn.size(), 1u) << "the rival changes with the seed";
}

TEST(DuelRival, OutsideTheDuelTheOverlayAndTheLeaveButtonAreHidden) {
  // Declared before the arena for the same reason as in DuelArena: the scene reads the level as it
  // loads.
  PlayingLevel level(1);
  LevelArena arena({{1, 0, 0, 2}}, 1);
  arena.world.Seconds(0.5f);
  const PVPOnline& pvp = *platform::Objects::FindObjectOfType<PVPOnline>();
  EXPECT_FALSE(pvp.transform()->Find("PVP Online")->gameObject()->activeSelf());
  EXPECT_TRUE(platform::Objects::Find("LevelBar")) << "the career HUD keeps its level bar";
}

TEST(DuelHud, TheLevelBarAndPauseMakeWayForTheLeaveButton) {
  DuelArena duel;
  EXPECT_EQ(platform::Objects::Find("LevelBar"), nullptr);
  EXPECT_EQ(platform::Objects::Find("PauseButton"), nullptr);
  EXPECT_TRUE(duel.Shown("PVP Online/ExitButton"));
}

TEST(DuelHud, EachRivalEntersWithAFullHealthBar) {
  DuelArena duel(1, false, 2);
  const platform::Image& bar =
      *duel.Part("PVP Online/RivalCard/HealthBarPVP/RivalHealthFill")->GetComponent<platform::Image>();
  game::EnemyControl* first = duel.m()._activeEnemies.front();
  // The fight reports the deadly blow to the HUD before the death.
  const game::CharacterControl& c = *first->_characterControl;
  // Kill alone does not tell the HUD, so the empty bar is reported by hand, with the values the
  // fight would send.
  duel.m()._hUDScript->EnemyStatusChanger(c._maximumHealth, 0.0f, first->DisplayName(), first->gameObject());
  // The bar has to be empty first; otherwise a full one at the end would prove nothing.
  ASSERT_FLOAT_EQ(bar.fillAmount, 0.0f);
  duel.arena.Kill(first);
  duel.arena.world.Seconds(3.0f);
  ASSERT_EQ(duel.m()._activeEnemies.size(), 1u);
  // A different object in front means that the second rival has really come in, not that the first
  // is still listed.
  ASSERT_NE(duel.m()._activeEnemies.front(), first) << "the second wave's rival";
  EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
}

enum class End { Win, Lose, Leave, LeaveAsTheLossComes, BackKey, BackKeyAfterTheWin, AnotherDuel };
struct EndCase {
  const char* name;
  End end;
  int wins, losses;
  // 1 only where a further duel is begun from the win panel; 0 in all the other ways.
  int started;        // duels counted as started here (the first is counted in the menu)
  // Also selects the branch of checks at the end of the test: the panel's contents when set, the
  // active scene's name when null.
  const char* panel;  // shown afterwards; null when the scene is left
  const char* scene;  // the scene loaded when it is left
};

// A failing case is named, not dumped as bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class DuelEnds : public ::testing::TestWithParam<EndCase> {
 protected:
  // The key is down for one frame and up for the next, so the game sees a single press and the key
  // is free again for later ones.
  void PressBack(DuelArena& duel) {
    platform::Input& input = duel.arena.world.engine().input();
    input.SetKey("test", platform::KeyCode::Escape, true);
    duel.arena.Frames(1);
    input.SetKey("test", platform::KeyCode::Escape, false);
    duel.arena.Frames(1);
  }
};

// Career counters stay where they were. The back key is the leave button while it shows,
// and never a pause: a rival does not wait.
TEST_P(DuelEnds, CountOnlyInTheDuelsOwnCounters) {
  const EndCase& c = GetParam();
  DuelArena duel;
  // An empty scene under the name Menu is enough for leaving to have somewhere to go. It is
  // registered once the arena has set up the engine.
  platform::Engine::Current().scenes().Register("Menu", [](platform::Scene&) {});
  game::CharacterControl& rival = *duel.m()._activeEnemies.front()->_characterControl;
  // With the rival at a tenth of its health, leaving must still count as a loss, however well the
  // fight was going.
  rival._currentHealth = rival._maximumHealth * 0.1f;  // the player is well ahead
  switch (c.end) {
    case End::Win:
      duel.Win();
      break;
    case End::Lose:
      duel.Lose();
      break;
    case End::Leave:
      duel.Tap("ExitButton");
      duel.arena.world.Seconds(0.5f);
      break;
    case End::LeaveAsTheLossComes:
      // The leave button is still there in the moment between the knock-out and the panel.
      duel.m().PlayerDie();
      // Stops a tenth of a second before the loss is counted. The tap then counts one, and the
      // pending one must not add a second; the checks below want exactly 1.
      duel.arena.world.Seconds(game::GamePlayManager::kPlayerDieDelay - 0.1f);
      ASSERT_TRUE(duel.Shown("PVP Online/ExitButton"));
      duel.Tap("ExitButton");
      duel.arena.world.Seconds(0.5f);
      break;
    case End::BackKey:
      PressBack(duel);
      // Checked in the first frames after the press, when a pause would have opened its menu and
      // stopped the time.
      EXPECT_FALSE(duel.m()._gamePlayMenu->MenuIsAlreadyOpen(game::GamePlayMenu::kPause));
      EXPECT_EQ(platform::Engine::Current().time().timeScale, 1.0f);
      duel.arena.world.Seconds(0.5f);
      break;
    case End::BackKeyAfterTheWin:
      duel.Win();
      PressBack(duel);
      duel.arena.world.Seconds(0.5f);
      break;
    case End::AnotherDuel:
      duel.Win();
      duel.Tap("NextDuelWinButton");
      duel.Tap("NextDuelWinButton");  // a second tap while it loads starts nothing more
      duel.arena.world.Seconds(0.5f);
      break;
  }
  EXPECT_EQ(DuelArena::Pref("numberWinPVP"), c.wins);
  EXPECT_EQ(DuelArena::Pref("numberLosePVP"), c.losses);
  EXPECT_EQ(DuelArena::Pref("totalPVPFights"), c.started);
  for (const char* key : {"totalCareerFights", "numberWinCareer", "numberLoseCareer"}) {
    EXPECT_EQ(DuelArena::Pref(key), 0) << key;
  }
  // Each way ends in either a win or a loss, so wins other than 0 decides which event to look for.
  // One event means that the result was recorded once.
  EXPECT_EQ(DuelArena::Duel(c.wins ? game::trace::duel::kWin : game::trace::duel::kLose).size(), 1u);
  if (c.panel) {
    EXPECT_TRUE(duel.Shown(c.panel));
    // The parts repeat the panel's name: for PVPWinPanel the flags are at
    // PVPWinPanel/PVPWinPanelRivalCard/PVPWinPanelRivalCardFlags.
    const std::string card = std::string(c.panel) + "/" + c.panel + "RivalCard/";
    const int rival = duel.pvp().randomNumber;
    EXPECT_EQ(duel.ShownChild(card + c.panel + "RivalCardFlags"), rival);
    EXPECT_EQ(duel.ShownChild(card + c.panel + "RivalCardIcons"), rival);
    EXPECT_EQ(duel.TextOf(card + c.panel + "RivalName"), duel.pvp().RivalName());
    EXPECT_FALSE(duel.Shown("PVP Online/ExitButton")) << "no loss to count once the duel is over";
    EXPECT_FALSE(duel.m()._gamePlayMenu->MenuIsAlreadyOpen(game::GamePlayMenu::kHud)) << "the panel stands alone";
  } else {
    EXPECT_EQ(platform::Engine::Current().activeScene().name(), c.scene);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DuelEnds,
    ::testing::Values(EndCase{"Won", End::Win, 1, 0, 0, "PVPWinPanel", nullptr},
                      EndCase{"Lost", End::Lose, 0, 1, 0, "PVPLosePanel", nullptr},
                      EndCase{"LeftWhileAhead", End::Leave, 0, 1, 0, nullptr, "Menu"},
                      EndCase{"LeftAsTheLossCameCountsOneLoss", End::LeaveAsTheLossComes, 0, 1, 0, nullptr, "Menu"},
                      EndCase{"BackKeyLeavesLikeTheLeaveButton", End::BackKey, 0, 1, 0, nullptr, "Menu"},
                      EndCase{"BackKeyOnTheResultDoesNothing", End::BackKeyAfterTheWin, 1, 0, 0, "PVPWinPanel",
                              nullptr},
                      EndCase{"AnotherDuelCountsAsStartedOnce", End::AnotherDuel, 1, 0, 1, nullptr, "Level"}),
    testsupport::ByName());

// The counts expected afterwards are before + rewards: 0 and 5 give 5, and 5 and 1 give 6, one
// past the cap.
struct RewardCase {
  const char* name;
  int before;   // each of the four upgrade counts
  int rewards;  // served one after the other
  bool won;
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class DuelReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(DuelReward, RaisesPunchHealthAndWeaponByOneEachPastTheShopsCapButNotKick) {
  const RewardCase& c = GetParam();
  DuelArena duel;
  const game::PlayerControl& player = *duel.m()._playerControl;
  const int id = player._id;
  const std::string raised[] = {DataFunctions::PunchPowerUpgradeKey(id), DataFunctions::HealthUpgradeKey(id),
                                DataFunctions::WeaponTecniqueUpgradeKey(id)};
  const std::string kick = DataFunctions::KickPowerUpgradeKey(id);
  // All four counts start equal, so the one that is not raised stands out at the end. They are
  // written before the panel opens, which reads them for its values.
  for (const std::string& key : raised) PlayerPrefs::SetInt(key, c.before);
  PlayerPrefs::SetInt(kick, c.before);
  if (c.won) {
    duel.Win();
  } else {
    duel.Lose();
  }
  const char* panel = c.won ? "PVPWinPanel" : "PVPLosePanel";
  const std::string button = c.won ? "RewardUpgradeButtonWin" : "RewardUpgradeButton";
  duel.Tap(button);
  duel.arena.world.Seconds(1.0f);  // headless, the house advert closes at once
  // The first reward came from the tap, so this starts at 1. The button is hidden once it has been
  // served, so further rewards call its handler directly.
  for (int i = 1; i < c.rewards; ++i) {
    if (c.won) {
      duel.pvp().RewardUpgradeButtonWin();
    } else {
      duel.pvp().RewardUpgradeButton();
    }
    duel.arena.world.Seconds(1.0f);
  }
  // A default of -1 tells a key that was never written from one that holds 0.
  for (const std::string& key : raised) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), c.before + c.rewards) << key;
  EXPECT_EQ(PlayerPrefs::GetInt(kick, -1), c.before);
  EXPECT_EQ(DuelArena::Duel(game::trace::duel::kReward).size(), static_cast<size_t>(c.rewards));
  EXPECT_FALSE(duel.Shown(std::string(panel) + "/" + button));
  // The panel shows the raised values.
  const std::string rows = std::string(panel) + "/" + panel;
  EXPECT_EQ(duel.TextOf(rows + "PunchRow/" + panel + "PunchValue"), PVPOnline::General(player._punchPowerU));
  EXPECT_EQ(duel.TextOf(rows + "HealthRow/" + panel + "HealthValue"), PVPOnline::General(player._healthU));
  // The weapon value is shown ten times as large as it is stored.
  EXPECT_EQ(duel.TextOf(rows + "WeaponRow/" + panel + "WeaponValue"),
            PVPOnline::General(player._weaponTecniqueU * 10.0f));
  // Each step adds half a point of health: with 5 before and 1 reward the player has 3 more than
  // the base value.
  const float health = player._health + 0.5f * static_cast<float>(c.before + c.rewards);
  EXPECT_FLOAT_EQ(player._healthU, health);
  // The bar is full at 72.5, so the fill is the raised health divided by that.
  EXPECT_FLOAT_EQ(duel.Part(rows + "HealthRow/" + panel + "HealthFill")->GetComponent<platform::Image>()->fillAmount,
                  health / 72.5f);
}

INSTANTIATE_TEST_SUITE_P(Counts, DuelReward,
                         ::testing::Values(RewardCase{"FromNothingOnTheWinPanel", 0, 1, true},
                                           RewardCase{"FromNothingOnTheLosePanel", 0, 1, false},
                                           RewardCase{"FiveRewardsMakeFive", 0, 5, true},
                                           RewardCase{"ASixthStepPastTheCap", 5, 1, true}),
                         testsupport::ByName());

TEST(DuelRewardInAWindow, IsServedOnlyOnceTheAdvertHasClosed) {
  // The second argument asks for a window, where the advert stays up until it is closed; without
  // one it closes by itself.
  DuelArena duel(1, true);
  const std::string key = DataFunctions::PunchPowerUpgradeKey(duel.m()._playerControl->_id);
  duel.Win();
  duel.Tap("RewardUpgradeButtonWin");
  duel.arena.world.Seconds(1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 0) << "nothing while the advert is up";
  // The advert's card lives in the persistent scene, not in the level's, so it is looked for
  // there.
  platform::GameObject* card = duel.arena.world.engine().persistentScene().Find("HouseAdCard");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(platform::UiEvents::Click(card->transform()->FindDeep("Close")->gameObject()));
  duel.arena.Frames(3);
  // Closing the advert is what serves the reward, a few frames later, and it is served once.
  EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 1);
}

struct CardCase {
  const char* name;
  int level;
  bool profile;  // the HUD shows the duel profile, else the fighter's own name
};

void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class PlayerCard : public ::testing::TestWithParam<CardCase> {};

// The next load of the level scene: another duel from the win panel, or a career level.
TEST_P(PlayerCard, ShowsTheDuelProfileAfterTheNextLoadOnlyInTheDuel) {
  const CardCase& c = GetParam();
  DuelArena duel;
  // Written after the first duel has loaded, so only the next load can bring the profile onto the
  // card.
  PlayerPrefs::SetInt("index", 3);
  PlayerPrefs::SetString("pvpName", "Tester");
  duel.Win();
  if (c.level == DataFunctions::DuelLevel) {
    // A wrong level is set on purpose: the button must put the duel's level back by itself, or the
    // check of _currentLevel fails.
    game::GlobalVariables::_level = 1;  // another duel is level 26 whatever came before
    duel.Tap("NextDuelWinButton");
  } else {
    game::GlobalVariables::_level = c.level;
    platform::Engine::Current().scenes().LoadScene("Level");
  }
  duel.arena.world.Seconds(1.5f);
  // Fetched after the load, so this is the new scene's manager and not the one that ran the first
  // duel.
  const auto& manager = duel.m();
  EXPECT_EQ(manager._currentLevel, c.level);
  const auto* hud = platform::Objects::FindObjectOfType<game::HUDScript>();
  const std::string fighter = manager._playerControl->_name;
  EXPECT_EQ(hud->_playerText->text, c.profile ? "Tester" : fighter);
  if (c.profile) {
    // The stored index picks the picture by number: 3 gives Avatar3.
    EXPECT_EQ(hud->_playerImage->sprite.name, "Avatar3");
    // The trace runs on across the load, so the first duel's draw and the second's are both in it.
    EXPECT_EQ(DuelArena::Duel(game::trace::duel::kOpponent).size(), 2u) << "a rival drawn for each duel";
    EXPECT_EQ(DuelArena::Pref("numberWinPVP"), 1) << "the first duel's win, once";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayerCard,
                         ::testing::Values(CardCase{"AnotherDuel", DataFunctions::DuelLevel, true},
                                           CardCase{"CareerLevel", 1, false}),
                         testsupport::ByName());

}  // namespace
}  // namespace matchtest
