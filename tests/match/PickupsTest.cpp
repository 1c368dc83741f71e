/*
 * Plays out the pickups of a fight: oranges dropped by beaten enemies or hidden in breakables,
 * bananas that heal, crates that fall on a timer, and the balance saved when a level ends. The
 * tests share a fixture that builds a small arena and keeps pointers to the player's fighter and
 * the first active enemy. A test sets fields on the manager or a pickup, then either calls the
 * manager directly or lets the arena's clock run. Results are read back from the same objects,
 * from the saved data and from the trace events.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LevelArena.h"
#include "arena/BreakableObj.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/Banana.h"
#include "match/Orange.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerControl.h"
#include "support/CaseName.h"

using game::CharacterControl;
using game::EnemyControl;
using game::Orange;
using platform::Trace;
using platform::Vec3;

namespace {

class Pickups : public ::testing::Test {
 protected:
  Pickups() : arena({{1, 0, 0}, {1, 0, 0}}, 2) {}
  void SetUp() override {
    // The fight counts as running only once this is false: the "before the first input" crate case
    // sets it back to true and expects no drops.
    arena.manager->_playerControl->_waitForInput = false;
    player = arena.manager->_playerControl->_characterControl;
    // Needs at least one active enemy in the arena, since front() on an empty list is undefined.
    enemy = arena.manager->_activeEnemies.front();
  }
  // A pickup held still where it is put, as if it had landed there.
  static void Pin(platform::GameObject& pickup, const Vec3& at) {
    // A kinematic body ignores gravity and collisions, so the pickup is still at the given spot
    // seconds later, when reach is tested.
    pickup.GetComponent<platform::Rigidbody>()->SetKinematic(true);
    pickup.transform()->SetPosition(at);
  }
  Vec3 PlayerAt() const { return player->_myTransform->position(); }

  matchtest::LevelArena arena;
  CharacterControl* player = nullptr;
  EnemyControl* enemy = nullptr;
};

struct PoolCase {
  const char* name;
  int oranges;
  // Oranges carried by each pickup, in pool order; the length is also the expected number of
  // pickups.
  std::vector<int> values;
};

class OrangePool : public Pickups, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(OrangePool, ABeatenEnemyDropsItsOrangesInAtMostFivePickups) {
  const PoolCase& c = GetParam();
  // Starts from an empty pool so that the size checked below comes from this one build.
  arena.manager->_oranges.clear();
  enemy->_orangeCount = c.oranges;
  arena.manager->BuildOrangePool({enemy});
  ASSERT_EQ(arena.manager->_oranges.size(), c.values.size());
  // A copy, because the kill empties the manager's own list and the dropped pickups are examined
  // after that.
  const std::vector<Orange*> pool = arena.manager->_oranges;
  arena.Kill(enemy);
  std::vector<int> dropped;
  for (const Orange* o : pool) {
    EXPECT_TRUE(o->gameObject()->activeSelf());
    dropped.push_back(o->_orangeCount);
  }
  EXPECT_EQ(dropped, c.values);
  EXPECT_TRUE(arena.manager->_oranges.empty());
}

// Twelve over five pickups is 2 each with 2 left over, so the first two carry 3. Below five
// oranges there is one pickup per orange, and an enemy with none adds nothing to the pool.
INSTANTIATE_TEST_SUITE_P(Split, OrangePool,
                         ::testing::Values(PoolCase{"twelve oranges", 12, {3, 3, 2, 2, 2}},
                                           PoolCase{"four oranges", 4, {1, 1, 1, 1}},
                                           PoolCase{"five oranges", 5, {1, 1, 1, 1, 1}}, PoolCase{"none", 0, {}}),
                         testsupport::ByName{});

TEST_F(Pickups, EveryBreakableInTheSceneGetsZeroToFourOrangesAndThePoolHoldsThem) {
  arena.manager->_oranges.clear();
  std::vector<game::BreakableObj*> objects;
  // Both the lowest and the highest count have to turn up among these thirty barrels for the
  // checks on least and most to hold.
  for (int i = 0; i < 30; ++i) {
    platform::GameObject* o =
        platform::Resources::Spawn("Breakables/Barrel", Vec3(2.0f, 0.0f, 40.0f + static_cast<float>(i)), {});
    objects.push_back(o->GetComponent<game::BreakableObj>());
  }
  arena.manager->BuildOrangePool({});
  size_t total = 0;
  // Starting values outside the possible range, so the first barrel replaces both.
  int least = 99, most = -1;
  for (const game::BreakableObj* b : objects) {
    total += static_cast<size_t>(b->_orangeCount);
    least = std::min(least, b->_orangeCount);
    most = std::max(most, b->_orangeCount);
  }
  EXPECT_EQ(least, 0);
  // The configured maximum is exclusive: the largest count is one below it.
  EXPECT_EQ(most, game::Config::MaximumSpawnOrangeCount - 1);
  EXPECT_EQ(arena.manager->_oranges.size(), total);
}

TEST_F(Pickups, AnOrangeIsNotCollectedInItsFirstSecond) {
  Orange* orange = arena.manager->TakeOrange();
  ASSERT_NE(orange, nullptr);
  orange->Spawn(PlayerAt());
  // Set after Spawn, so nothing Spawn does to the count can replace the 2 expected below.
  orange->_orangeCount = 2;
  Pin(*orange->gameObject(), PlayerAt());
  const int balance = arena.manager->_totalOranges;
  // The orange lies on the player throughout, so only its age holds it back: 0.9 s is too early,
  // and the further 0.2 s makes 1.1 s.
  arena.world.Seconds(0.9f);
  EXPECT_TRUE(orange->gameObject()->activeSelf());
  EXPECT_EQ(arena.manager->_collectedOranges, 0);
  arena.world.Seconds(0.2f);
  EXPECT_FALSE(orange->gameObject()->activeSelf());
  EXPECT_EQ(arena.manager->_collectedOranges, 2);
  EXPECT_EQ(arena.manager->_totalOranges, balance + 2);
  const auto oranges = Trace::Events(game::trace::kOranges);
  ASSERT_FALSE(oranges.empty());
  EXPECT_EQ(oranges.back()["collected"], 2);
}

struct BananaCase {
  const char* name;
  bool playerNear;
  float playerGain;  // percent of maximum health
  float enemyGain;
};

class BananaEating : public Pickups, public ::testing::WithParamInterface<BananaCase> {};

TEST_P(BananaEating, TheFirstToReachItEatsItThePlayerBeforeAnyEnemy) {
  const BananaCase& c = GetParam();
  CharacterControl& foe = *enemy->_characterControl;
  enemy->_canPickBanana = true;
  foe._dontRun = true;
  player->_dontRun = true;
  // Five units ahead of the player. The enemy stands half a unit beyond the spot; the player moves
  // to half a unit before it only in the near case and otherwise stays out of reach.
  const Vec3 spot = PlayerAt() + Vec3(0.0f, 0.0f, 5.0f);
  foe._myTransform->SetPosition(spot + Vec3(0.0f, 0.0f, 0.5f));
  if (c.playerNear) player->_myTransform->SetPosition(spot - Vec3(0.0f, 0.0f, 0.5f));
  // At half health even the 40 percent gain ends at 90 percent, so the cap at maximum health
  // cannot hide a wrong amount.
  player->_currentHealth = player->_maximumHealth * 0.5f;
  foe._currentHealth = foe._maximumHealth * 0.5f;

  platform::GameObject* b = platform::Resources::Spawn("Banana", spot, {});
  game::Banana* banana = b->GetComponent<game::Banana>();
  banana->_healthPercent = 40.0f;
  banana->Spawn(spot, 1);
  Pin(*b, spot);
  ASSERT_EQ(arena.manager->_bananaTransform.size(), 1u);
  arena.world.Seconds(1.1f);

  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(arena.manager->_bananaTransform.empty());
  EXPECT_NEAR(player->_currentHealth, player->_maximumHealth * (0.5f + c.playerGain / 100.0f), 1e-3f);
  EXPECT_NEAR(foe._currentHealth, foe._maximumHealth * (0.5f + c.enemyGain / 100.0f), 1e-3f);
  // One event even when both fighters are in reach: the banana is eaten once.
  EXPECT_EQ(Trace::Events(game::trace::kPickup).size(), 1u);
}

// In the first case both are equally far from the banana, so the order of checking decides and not
// the distance. The enemy gains 10 from the same banana that gives the player 40.
INSTANTIATE_TEST_SUITE_P(Reach, BananaEating,
                         ::testing::Values(BananaCase{"player and enemy in the same frame", true, 40.0f, 0.0f},
                                           BananaCase{"enemy alone", false, 0.0f, 10.0f}),
                         testsupport::ByName{});

struct CrateCase {
  const char* name;
  void (*stop)(game::GamePlayManager&);  // what holds the drops back, if anything
  // 30 % of 200 is 60 expected crates; 20 either way is about three standard deviations (6.5
  // each), so a chance failure is rare.
  int least, most;                       // crates out of 200 ticks at 30 %
};

class CrateTicks : public Pickups, public ::testing::WithParamInterface<CrateCase> {};

TEST_P(CrateTicks, ACrateFallsOnAboutItsShareOfTicksOnlyWhileTheFightRuns) {
  const CrateCase& c = GetParam();
  arena.manager->_levelDesignScript->_dropPercent = 30;
  if (c.stop) c.stop(*arena.manager);
  for (int i = 0; i < 200; ++i) arena.manager->DropCrate();
  // The time scale is set through a static call, so the paused case's 0 could otherwise carry over
  // into later tests.
  platform::Time::SetTimeScale(1.0f);
  const size_t crates = Trace::Events(game::trace::kCrate).size();
  EXPECT_GE(crates, static_cast<size_t>(c.least));
  EXPECT_LE(crates, static_cast<size_t>(c.most));
}

INSTANTIATE_TEST_SUITE_P(
    Drop, CrateTicks,
    ::testing::Values(CrateCase{"running", nullptr, 40, 80},
                      CrateCase{"paused", [](game::GamePlayManager&) { platform::Time::SetTimeScale(0.0f); }, 0, 0},
                      CrateCase{"after game over", [](game::GamePlayManager& m) { m._gameOver = true; }, 0, 0},
                      CrateCase{"before the first input",
                                [](game::GamePlayManager& m) { m._playerControl->_waitForInput = true; }, 0, 0}),
    testsupport::ByName{});

TEST_F(Pickups, CratesTickEveryPeriodAndFallAndBreak) {
  game::LevelDesignScript& design = *arena.manager->_levelDesignScript;
  design._dropPercent = 100;
  design._dropCratefreqSecond = 5.0f;
  arena.manager->StartCrateDrops();
  // Ticks fall at 5, 10, 15, 20 and 25 s, and at 100 percent each drops a crate. The extra second
  // keeps the end of the run clear of the last tick.
  arena.world.Seconds(26.0f);
  EXPECT_EQ(Trace::Events(game::trace::kCrate).size(), 5u);
  size_t crateBreaks = 0;
  // rfind with position 0 tests whether the name starts with "Crate", and each match adds 1.
  for (const auto& e : Trace::Events(game::trace::kBreak))
    crateBreaks += e["object"].get<std::string>().rfind("Crate", 0) == 0;
  EXPECT_GE(crateBreaks, 4u) << "the last may still be falling";
}

TEST_F(Pickups, DoubleOrangesSavesTheStartBalancePlusTwiceTheCollected) {
  arena.manager->GetOranges(100);
  const int start = game::DataFunctions::GetIntData(game::Config::PP_Orange_Count);
  ASSERT_EQ(start, 100);
  for (int i = 0; i < 5; ++i) {
    Orange* orange = arena.manager->TakeOrange();
    ASSERT_NE(orange, nullptr);
    orange->_orangeCount = 5;
    arena.manager->PickOrange(orange);
  }
  ASSERT_EQ(arena.manager->_collectedOranges, 25);
  arena.manager->LevelCompLeted();
  arena.manager->DoubleOranges();
  // Only the 25 collected are doubled: 100 + 2 * 25 = 150, not twice the whole balance of 125.
  EXPECT_EQ(game::DataFunctions::GetIntData(game::Config::PP_Orange_Count), start + 50);
}

}  // namespace
