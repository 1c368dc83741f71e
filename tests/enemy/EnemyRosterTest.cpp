// Every enemy kind and boss the levels can name, in a real fight: each loads, spawns, is set
// up as the match sets enemies up, fights, and sounds like itself.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include "audio/MakeNoise.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "meta/Config.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/FighterLook.h"
#include "scenes/GameSetup.h"
#include "scenes/SandboxScene.h"
#include "support/TestWorld.h"

using game::AnimStates;
using game::CharacterControl;

namespace {

// Each row gives both the template to load and what the tests expect of it. The `name` also
// becomes part of the generated test's name, so it must be unique and hold only characters
// GoogleTest accepts there, such as letters and digits.
struct Kind {
  const char* name;
  const char* path;
  bool female;
  bool boss;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Kind`. It makes a failure show the template path instead of raw bytes.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.path; }

const Kind kKinds[] = {
    {"Thug", "Fighters/Enemy/Thug", false, false},     {"Brawler", "Fighters/Enemy/Brawler", false, false},
    {"Kicker", "Fighters/Enemy/Kicker", true, false},  {"Punk", "Fighters/Enemy/Punk", true, false},
    {"Vixen", "Fighters/Enemy/Vixen", true, false},    {"Bruiser", "Fighters/Enemy/Bruiser", false, false},
    {"Tank", "Fighters/Boss/Tank", false, true},       {"Blade", "Fighters/Boss/Blade", true, true},
    {"Boxer", "Fighters/Boss/Boxer", false, true},     {"Chief", "Fighters/Boss/Chief", false, true},
    {"Kingpin", "Fighters/Boss/Kingpin", false, true},
};

// The sandbox fight with one enemy of the kind: the player stands, the enemy comes for it.
class OneOnOne {
 public:
  // The game is set up first, then the sound preference is switched on, and only then is the scene
  // built. The scene builder captures `options` by value because the scene manager keeps it after
  // this constructor's local is gone.
  explicit OneOnOne(const std::string& enemy) {
    game::SetUpGame(world.engine());
    platform::PlayerPrefs::SetInt(game::Config::PP_Sound, 1);
    game::SandboxScene::Options options;
    options.enemyTemplate = enemy;
    world.engine().scenes().Register(game::SandboxScene::kName,
                                     [options](platform::Scene& s) { game::SandboxScene::Build(s, options); });
    world.engine().scenes().LoadScene(game::SandboxScene::kName);
    // The parameter `enemy` hides the field of that name, hence `this->enemy`. A side with no
    // fighter keeps its null pointer, which the tests check before using it.
    for (CharacterControl* cc : platform::Objects::FindObjectsOfType<CharacterControl>()) {
      (cc->IsPlayer() ? player : this->enemy) = cc;
    }
  }
  // The two pointers below refer to fighters in this world's scene, so they are good only as long
  // as it lives.
  testsupport::TestWorld world;
  CharacterControl* player = nullptr;
  CharacterControl* enemy = nullptr;
};

bool Attacking(AnimStates s) { return s == AnimStates::ATTACK || s == AnimStates::JUMPATTACK || s == AnimStates::GRAB; }

class EnemyKind : public ::testing::TestWithParam<Kind> {};

}  // namespace

TEST_P(EnemyKind, SpawnsSetUpAndFightsThePlayer) {
  const Kind& kind = GetParam();
  OneOnOne fight(kind.path);
  ASSERT_NE(fight.enemy, nullptr);
  ASSERT_NE(fight.player, nullptr);
  auto* ec = fight.enemy->GetComponent<game::EnemyControl>();
  ASSERT_NE(ec, nullptr);
  EXPECT_EQ(ec->_boss, kind.boss);
  EXPECT_EQ(fight.enemy->_femalePrefix, kind.female ? "F" : "");
  EXPECT_FALSE(ec->_name.empty());
  EXPECT_GT(fight.enemy->_currentHealth, 0.0f);

  bool attacked = false;
  // Steps at most 600 frames and looks at the state after each one, so a short attack is noticed
  // even if the enemy is idle again later. The loop ends at the first attack.
  for (int frame = 0; frame < 10 * 60 && !attacked; ++frame) {
    fight.world.Frames(1);
    attacked = Attacking(fight.enemy->_state);
  }
  EXPECT_TRUE(attacked) << kind.name << " never attacked a player standing in front of it";
}

TEST_P(EnemyKind, BossesAreBiggerHeavierAndDeeperVoiced) {
  const Kind& kind = GetParam();
  OneOnOne fight(kind.path);
  ASSERT_NE(fight.enemy, nullptr);
  // The world scale is read, so scaling on a parent counts too.
  const float scale = fight.enemy->transform()->lossyScale().y;
  const float mass = fight.enemy->GetComponent<platform::Rigidbody>()->mass();
  const float playerMass = fight.player->GetComponent<platform::Rigidbody>()->mass();
  if (kind.boss) {
    EXPECT_GE(scale, 1.2f);
    // The limit is relative to the player: against a player of mass 60, a boss would have to weigh
    // more than 75.
    EXPECT_GT(mass, playerMass * 1.25f);
    EXPECT_LT(fight.enemy->_voicePitch, 0.9f);
  } else {
    EXPECT_FLOAT_EQ(scale, 1.0f) << "regular enemies are the player's size";
  }
  // The voice reaches the speaker at the kind's own pitch.
  fight.enemy->PlayVoice("Jump");
  // Female kinds play their own line: the source is called "FJump" for them and "Jump" for the
  // others.
  const std::string line = std::string(kind.female ? "F" : "") + "Jump";
  auto* noise = platform::Objects::FindObjectOfType<game::MakeNoise>();
  bool heard = false;
  // Only a source that has the right name and is playing now is compared. `heard` is needed
  // because with no such source the loop would check nothing and the test would pass silently.
  for (platform::AudioSource* s : noise->_sources) {
    if (s->gameObject()->name != line || !s->isPlaying()) continue;
    heard = true;
    EXPECT_FLOAT_EQ(s->pitch, fight.enemy->_voicePitch);
  }
  EXPECT_TRUE(heard) << line;
}

// The row's name ends the test's name, as in
// `Roster/EnemyKind.SpawnsSetUpAndFightsThePlayer/Thug`, so one kind can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Roster, EnemyKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyRoster, EveryKindHasItsOwnLook) {
  testsupport::TestWorld world;
  game::SetUpGame(world.engine());
  // A set drops duplicates, so its size equals the number of kinds only if every top colour
  // differs. With 11 kinds, two equal tops would leave 10 entries. The floats are compared
  // exactly, so even a slight difference counts as another colour.
  std::set<std::tuple<float, float, float>> tops;
  for (const Kind& kind : kKinds) {
    platform::GameObject* o = platform::Resources::Spawn(kind.path, platform::Vec3(0), platform::Identity());
    const auto* look = o->GetComponentInChildren<platform::FighterLook>();
    ASSERT_NE(look, nullptr) << kind.name;
    EXPECT_EQ(look->female, kind.female) << kind.name;
    tops.insert({look->top.r, look->top.g, look->top.b});
  }
  EXPECT_EQ(tops.size(), std::size(kKinds)) << "two kinds wear the same top";
}
