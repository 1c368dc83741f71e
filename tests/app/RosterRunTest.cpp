// Every playable fighter, chosen by its id as `--fighter ID` chooses it, plays a level with
// the bot: it spawns with its own values, the HUD shows its name and portrait, it fights
// with its own attack sets and its blows land.
#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/LevelLaunch.h"
#include "arena/Weapons.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "match/HUDScript.h"
#include "meta/TraceEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"
#include "scenes/GameSetup.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

struct Fighter {
  const char* name;
  int id;
  bool female;
  bool unlocked;
  bool priceAd;
  int price;
  // The sets its own data gives it, besides the back, jump and ground sets all share.
  std::set<std::string> sets;
  // One of those that must show in its fight.
  const char* signature;
  // The weapon it walks in with, or "".
  const char* weapon;
};

void PrintTo(const Fighter& f, std::ostream* os) { *os << f.name; }

const Fighter kRoster[] = {
    {"Kenji", 0, false, true, false, 0, {"Punch1", "Punch2", "Punch3", "Kick1", "Kick2"}, "Punch1", ""},
    {"Mia", 1, true, false, false, 150, {"Punch1", "Punch2", "Punch3", "Kick1", "Kick2"}, "Punch1", ""},
    {"Dex", 2, false, false, false, 300, {"Punch1", "Punch3", "Punch2", "Kick1"}, "Punch1", ""},
    {"Rosa", 3, true, false, true, 450, {"Punch1", "Punch2", "Kick2", "Kick1"}, "Punch1", ""},
    {"Bruno", 4, false, false, false, 600, {"Punch4", "Punch3", "Kick1"}, "Punch4", ""},
    {"Nia", 5, true, false, true, 750, {"Punch2", "Punch1", "Kick1", "Kick3"}, "Punch2", ""},
    {"Omar", 6, false, false, false, 900, {"Punch2", "Punch3", "Kick1", "Kick2"}, "Punch2", "3Crowbar"},
    {"Suki", 7, true, false, false, 1200, {"Punch1", "Kick3", "Kick2", "Kick1"}, "Punch1", ""},
};

const std::set<std::string> kShared = {"PunchBack", "KickBack", "JumpPunch", "JumpKick", "GroundPunch", "GroundKick"};

// Past the first levels, which hand the player a weapon at the start.
constexpr int kLevel = 4;
constexpr float kSeconds = 30.0f;

class RosterFighter : public ::testing::TestWithParam<Fighter> {};

TEST_P(RosterFighter, PlaysALevelAsItself) {
  const Fighter& f = GetParam();
  testsupport::TestWorld world(OA_DEFAULT_ASSETS, 5);
  platform::Engine& engine = world.engine();
  game::SetUpGame(engine);
  platform::Trace::OpenMemory();
  engine.sceneLoaded.push_back(
      [](platform::Scene& s) { s.CreateGameObject("AutoPlayer")->AddComponent<app::AutoPlayer>(); });
  engine.scenes().LoadScene(app::PrepareLevel(engine, {kLevel, 0, f.id}));
  world.Frames(1);

  platform::GameObject* player = platform::Objects::Find("Player");
  ASSERT_NE(player, nullptr);
  const auto* pc = player->GetComponent<game::PlayerControl>();
  const auto* cc = player->GetComponent<game::CharacterControl>();
  ASSERT_NE(pc, nullptr);
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(pc->_id, f.id);
  EXPECT_EQ(pc->_name, f.name);
  EXPECT_EQ(pc->_unlocked, f.unlocked);
  EXPECT_EQ(pc->_isPriceAd, f.priceAd);
  EXPECT_EQ(pc->_price, f.price);
  EXPECT_EQ(cc->_femalePrefix, f.female ? "F" : "");
  EXPECT_GT(cc->_maximumHealth, 0.0f);
  const std::string weapon =
      cc->_holdedWeaopons.empty() ? std::string() : std::string(cc->_holdedWeaopons.front()->gameObject()->name);
  EXPECT_EQ(weapon, f.weapon);

  const auto* hud = platform::Objects::FindObjectOfType<game::HUDScript>();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->_playerImage, nullptr);
  EXPECT_EQ(hud->_playerImage->sprite.name, std::string("Portrait/") + f.name);
  ASSERT_NE(hud->_playerText, nullptr);
  EXPECT_EQ(hud->_playerText->text, f.name);

  world.Seconds(kSeconds);
  std::set<std::string> used;
  float dealt = 0.0f;
  for (const json& line : platform::Trace::Lines()) {
    const std::string event = line.value("event", "");
    if (event == game::trace::kAttack && line.value(game::trace::field::kObj, "") == "Player") {
      used.insert(line.value(game::trace::field::kSet, ""));
    }
    if (event == game::trace::kReaction && line.value(game::trace::field::kBy, "") == "Player") {
      dealt += line.value(game::trace::field::kDamage, 0.0f);
    }
  }
  platform::Trace::Close();
  EXPECT_TRUE(used.count(f.signature)) << f.name << " never attacked with " << f.signature;
  for (const std::string& set : used) {
    // Weapons are named by their type's number ("3Crowbar").
    const bool weapon = !set.empty() && std::isdigit(static_cast<unsigned char>(set[0]));
    EXPECT_TRUE(weapon || f.sets.count(set) || kShared.count(set)) << f.name << " attacked with " << set;
  }
  EXPECT_GT(dealt, 0.0f) << f.name << "'s blows never landed";
}

INSTANTIATE_TEST_SUITE_P(Roster, RosterFighter, ::testing::ValuesIn(kRoster),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
