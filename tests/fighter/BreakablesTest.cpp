// Breakable objects: what breaks them, what a thrown one does on its way, what they release.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "FighterArena.h"
#include "arena/BreakableObj.h"
#include "fighter/CharacterControl.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "player/PlayerControl.h"

using game::AnimStates;
using game::BreakableObj;
using game::CharacterControl;
using platform::Trace;
using platform::Vec3;

namespace {

// Holds one player and helpers that place or throw objects. Results are read from the "break"
// trace events and from the object itself, which is switched off when it breaks.
class BreakablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = arena.Player("Fighters/Player/Kenji", Vec3(0.0f, 0.0f, 0.0f));
    arena.Frames(5);
  }
  BreakableObj* Object(const Vec3& at, const std::string& path = "Breakables/WoodenCrate") {
    return platform::Resources::Spawn(path, at, platform::Identity())->GetComponent<BreakableObj>();
  }
  // Sends a crate flying from `at` along +z as an enemy's throw would, at the player's layer.
  BreakableObj* Thrown(const Vec3& at) {
    BreakableObj* crate = Object(at);
    arena.Frames(1);
    crate->gameObject()->layer = platform::LayerMask::NameToLayer("Item");
    crate->_currentDamage = 5.0f;
    // Builds a bit mask with one bit for each layer the throw may strike: layer 3, for example,
    // gives 1 << 3 = 8. The crate itself was moved to the "Item" layer, which is not in the mask.
    const unsigned mask = (1u << platform::LayerMask::NameToLayer("Player")) |
                          (1u << platform::LayerMask::NameToLayer("DestroyableObject"));
    // The -1 sends the crate towards smaller z. The tests therefore start it at a positive z and
    // put the target nearer to zero or below.
    crate->Throw(-1, mask);
    return crate;
  }
  // Needs at least one recorded break, since it takes the last element.
  static nlohmann::json LastBreak() { return Trace::Events("break").back(); }
  fightertest::FighterArena arena;
  CharacterControl* player = nullptr;
};

}  // namespace

TEST_F(BreakablesTest, AThrownObjectBreaksOnAnInvulnerablePlayerWithoutHurtingIt) {
  player->_maximumHealth = player->_currentHealth = 50.0f;
  // Makes the player invulnerable for longer than the 120 frames of the flight should take, so the
  // unchanged health below is due to this and not to a miss.
  player->GetComponent<game::PlayerControl>()->MakeInaktive(5.0f);
  BreakableObj* crate = Thrown(Vec3(0.0f, 1.0f, 2.0f));
  ASSERT_TRUE(arena.RunUntil([&] { return !crate->gameObject()->activeSelf(); }, 120));
  EXPECT_FLOAT_EQ(player->_currentHealth, 50.0f);
  EXPECT_EQ(player->_state, AnimStates::IDLE);
  EXPECT_LT(Trace::Events("break").size(), 3u);
  // The crate starts at z = 2 and the player stands at 0. Breaking above 0.5 means it stopped on
  // the near side.
  EXPECT_GT(crate->transform()->position().z, 0.5f) << "it broke on the player, not beyond";
}

TEST_F(BreakablesTest, AThrownObjectBreaksAnotherBreakableInItsPathAndItself) {
  // Takes the player out of the crate's path, so the barrel is the first thing it can meet.
  player->_myTransform->SetPosition(Vec3(0.0f, 0.0f, -20.0f));
  BreakableObj* standing = Object(Vec3(0.0f, 0.0f, 1.0f), "Breakables/Barrel");
  BreakableObj* crate = Thrown(Vec3(0.0f, 0.6f, 2.2f));
  ASSERT_TRUE(arena.RunUntil([&] { return !crate->gameObject()->activeSelf(); }, 120));
  EXPECT_FALSE(standing->gameObject()->activeSelf());
  EXPECT_EQ(Trace::Events("break").size(), 2u);
  // The order of events matters: the barrel's break is recorded first, with the crate as its
  // cause, and the crate's own break follows.
  EXPECT_EQ(Trace::Events("break").front()["object"], "Barrel");
  EXPECT_EQ(Trace::Events("break").front()["by"], "WoodenCrate");
}

TEST_F(BreakablesTest, AThrownObjectFliesOnOverALyingFighterAndBreaksOnLanding) {
  player->SetState(AnimStates::KNOCKDOWN);
  BreakableObj* crate = Thrown(Vec3(0.0f, 2.0f, 1.5f));  // over the lying body
  ASSERT_TRUE(arena.RunUntil([&] { return !crate->gameObject()->activeSelf(); }, 240));
  EXPECT_TRUE(Trace::Events("reaction").empty());
  // From z = 1.5 the crate has to cross the body at 0 to end below -0.5. With no reaction recorded
  // either, it neither stopped at the fighter nor hurt it.
  EXPECT_LT(crate->transform()->position().z, -0.5f) << "it passed the lying fighter";
}

TEST_F(BreakablesTest, AStandingObjectIsBrokenByABlowButNotWhileCarried) {
  BreakableObj* crate = Object(Vec3(0.0f, 0.0f, 0.9f));
  arena.Frames(2);
  // Both punches are thrown at the same crate in the same place, and only this flag changes
  // between them, so it alone explains the different outcomes.
  crate->_lifted = true;
  player->PunchCombo();
  // The first punch has to end before the second, because a locked attack would refuse the new
  // command.
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 60));
  EXPECT_TRUE(crate->gameObject()->activeSelf());
  crate->_lifted = false;
  player->PunchCombo();
  ASSERT_TRUE(arena.RunUntil([&] { return !crate->gameObject()->activeSelf(); }, 60));
  EXPECT_EQ(LastBreak()["by"], "Player");
  EXPECT_TRUE(crate->_breakeGfx->activeSelf()) << "the debris shows";
}

// `bananaChance`, `weapons` and `weaponChance` are copied onto each crate. `banana` and `weapon`
// say what must come out. The chances are percentages, and the cases use only 0 and 100 so that
// the result is certain despite the random draw.
struct ReleaseCase {
  const char* name;
  float bananaChance;
  std::vector<int> weapons;
  float weaponChance;
  bool banana;
  bool weapon;
};

class BreakableReleases : public BreakablesTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(BreakableReleases, EveryBreakReleasesAsItsChancesSay) {
  const ReleaseCase& c = GetParam();
  // Twenty breaks repeat the draw, so a chance that is wrong only now and then is likely to show.
  // The orange count runs 0, 1, 2, 0 and so on, independent of the chances.
  for (int i = 0; i < 20; ++i) {
    // Every crate gets its own place, from z = 3 to z = 22, so that none overlaps an earlier one.
    BreakableObj* crate = Object(Vec3(2.0f, 0.0f, 3.0f + static_cast<float>(i)));
    crate->_spawnBananaChance = c.bananaChance;
    crate->_spawnWeapons = c.weapons;
    crate->_spawnChance = c.weaponChance;
    crate->_orangeCount = i % 3;
    crate->Breake(1);
    const nlohmann::json released = LastBreak()["released"];
    EXPECT_EQ(released["banana"].get<bool>(), c.banana);
    // The weapon is recorded as a name, and an empty one means that none was released.
    EXPECT_EQ(!released["weapon"].get<std::string>().empty(), c.weapon);
    EXPECT_EQ(released["oranges"].get<int>(), i % 3);
  }
}

// In the two cases without a weapon list the weapon chance is 100, yet no weapon may appear,
// because there is none to pick from.
INSTANTIATE_TEST_SUITE_P(Chances, BreakableReleases,
                         ::testing::Values(ReleaseCase{"NoBanana", 0.0f, {}, 100.0f, false, false},
                                           ReleaseCase{"AlwaysABanana", 100.0f, {}, 100.0f, true, false},
                                           ReleaseCase{
                                               "WeaponsAtTheDefaultChanceAlways", 0.0f, {0, 3, 5}, 100.0f, false, true},
                                           ReleaseCase{"WeaponsAtNoChanceNever", 0.0f, {2}, 0.0f, false, false}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return info.param.name; });
