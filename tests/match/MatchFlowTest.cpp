/*
 * Checks the rules that carry a match from its level-scaled numbers to its result. The value tests
 * call the calculations directly, and the set-up tests build a level scene or a bare manager to
 * see what is accepted and what throws. The wave tests use a LevelArena: they kill the front
 * active enemy, which makes the manager bring in replacements within the same call, and then read
 * the manager's state or the spawn trace. Frames are run only where a result depends on time.
 */
#include <gtest/gtest.h>

#include <set>

#include "LevelArena.h"
#include "enemy/EnemyControl.h"
#include "match/FighterSetUpError.h"
#include "match/LevelValues.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/GameSetup.h"
#include "scenes/LevelScene.h"

namespace matchtest {
namespace {

using game::GamePlayManager;
using game::LevelValues;

// ---- level-scaled values ----

TEST(LevelValues, EasyLevelOneWithFourRegulars) {
  const LevelValues easy(0, 1);
  EXPECT_EQ(easy.LevelOrangeCount(), 20);
  const game::EnemyStats s = easy.Regular(4, false);
  EXPECT_EQ(s.health, 22.5f);
  EXPECT_EQ(s.punchPower, 2.0f);
  EXPECT_EQ(s.kickPower, 2.0f);
  EXPECT_EQ(s.weaponTecnique, 0.25f);
}

TEST(LevelValues, InsaneLevelElevenCarriesNinetyOranges) { EXPECT_EQ(LevelValues(3, 11).LevelOrangeCount(), 90); }

TEST(LevelValues, SpecialBossesStepFromLevelFourAndRegularsFromTwelve) {
  // Normal (1.5) on level 12: the special boss is 70 at step 8, a regular 2 at step 0.
  const LevelValues normal(1, 12);
  // The base is 1.5 * 70 = 105, and 5 percent of it for each of 8 steps adds 42, so the boss has
  // 147. The regular has no steps yet and stays at 1.5 * 2 = 3.
  EXPECT_EQ(normal.Boss(true).health, 1.5f * 70.0f + 1.5f * 70.0f * 0.05f * 8.0f);
  EXPECT_EQ(normal.Regular(5, true).health, 3.0f);
}

TEST(OrangeShare, SevenOverThreeGivesTheFirstOneMore) {
  // 7 / 3 is 2 with 1 left over, and the leftover goes to index 0, so the shares 3, 2 and 2 still
  // add up to 7.
  EXPECT_EQ(GamePlayManager::OrangeShare(7, 3, 0), 3);
  EXPECT_EQ(GamePlayManager::OrangeShare(7, 3, 1), 2);
  EXPECT_EQ(GamePlayManager::OrangeShare(7, 3, 2), 2);
}

TEST(EndOfMatch, RevivePriceIsHalfTheLevelsOranges) {
  GamePlayManager m;
  // An odd count shows the rounding: half of 45 is 22.5 and the price drops the fraction.
  m._levelOrangeCount = 45;
  EXPECT_EQ(m.RevivePrice(), 22);
}

// playTime is the count stored before the completion being judged, so 1 stands for the second
// completion, 13 for the fourteenth and 15 for the sixteenth, which is past the limit.
struct ReviewCase {
  int playTime;
  bool shown;
};
class ReviewPanel : public ::testing::TestWithParam<ReviewCase> {};
TEST_P(ReviewPanel, OpensOnEverySecondCompletionUpToTheFourteenth) {
  EXPECT_EQ(GamePlayManager::ReviewDue(GetParam().playTime), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(PlayTime, ReviewPanel,
                         ::testing::Values(ReviewCase{0, false}, ReviewCase{1, true}, ReviewCase{2, false},
                                           ReviewCase{13, true}, ReviewCase{15, false}),
                         [](const auto& info) { return "Stored" + std::to_string(info.param.playTime); });

// ---- the level set-up ----

TEST(LevelSetUp, LevelZeroPlaysLevelOne) {
  testsupport::TestWorld world;
  game::SetUpGame(world.engine());
  platform::Trace::OpenMemory();
  game::GlobalVariables::_level = 0;
  game::LevelScene::Build(world.scene());
  auto* m = world.scene().FindObjectOfType<GamePlayManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->_currentLevel, 1);
  ASSERT_EQ(platform::Trace::Events(game::trace::kLevel).size(), 1u);
  EXPECT_EQ(platform::Trace::Events(game::trace::kLevel)[0]["level"], 1);
  platform::Trace::Close();
}

TEST(LevelSetUp, AMissingSpawnPointIsNamed) {
  testsupport::TestWorld world;
  game::SetUpGame(world.engine());
  world.scene().CreateGameObject("Design")->AddComponent<game::LevelDesignScript>()->_level = 3;
  // A try block instead of EXPECT_THROW, because the message has to be read too: it must name the
  // absent object. The design is in place, so the spawn point is what the build lacks.
  try {
    game::LevelScene::Build(world.scene());
    FAIL() << "a level without a spawn point was built";
  } catch (const game::FighterSetUpError& e) {
    EXPECT_NE(std::string(e.what()).find("PlayerSpawnPos"), std::string::npos) << e.what();
  }
}

TEST(LevelSetUp, AnEnemyNeedsThePlayerFirst) {
  testsupport::TestWorld world;
  game::SetUpGame(world.engine());
  // The manager is added on its own, without LevelScene::Build, so no player has been set up when
  // the enemy arrives.
  GamePlayManager* m = world.scene().CreateGameObject("M")->AddComponent<GamePlayManager>();
  platform::GameObject* thug = platform::Resources::Spawn("Fighters/Enemy/Thug", {0, 0, 0}, platform::Identity());
  EXPECT_THROW(m->SetUpEnemy(*thug, LevelValues(0, 1).Regular(1, false)), game::FighterSetUpError);
}

// ---- waves ----

TEST(Waves, SpawnsTopUpWithinTheRoom) {
  // Over seeds: with the last placed enemy down and nobody in the fight, room is 3 and one
  // or two come; with two in the fight and one down, room is 2 and exactly one comes.
  std::set<size_t> first;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    LevelArena arena({{1, 5, 0, 2}}, 1, seed);
    arena.KillFirstActive();
    const size_t n = arena.manager->_activeEnemies.size();
    first.insert(n);
    // Only seeds that brought two enemies can go on to the second case. Killing one of the two
    // leaves one, and the single newcomer makes it two again.
    if (n != 2) continue;
    arena.KillFirstActive();
    EXPECT_EQ(arena.manager->_activeEnemies.size(), 2u) << "seed " << seed;
  }
  // Twelve seeds must produce both outcomes, so a spawn count that is fixed at one or at two fails
  // here as well as one out of range.
  EXPECT_EQ(first, (std::set<size_t>{1, 2}));
}

TEST(Waves, SidesAlternateFromTheLeftIncludingBosses) {
  // One placed enemy, three ordinary ones and two bosses make six spawns. The ordinary ones take
  // left, right, left, and the bosses carry on with right and left instead of starting again.
  LevelArena arena({{1, 3, 2, 0}});
  while (!arena.manager->_activeEnemies.empty() && arena.manager->result().empty()) arena.KillFirstActive();
  const std::vector<std::string> expected = {"placed", "left", "right", "left", "right", "left"};
  EXPECT_EQ(arena.Sides(), expected);
}

TEST(Waves, TenEnemiesShowTenPercentSteps) {
  // The waves hold 2 + 3 and 1 + 3 + 1 enemies, ten in all. The loop ends as soon as nobody is
  // active, so ten recorded steps also show that the manager refilled the fight, across the change
  // of wave too.
  LevelArena arena({{2, 3, 0, 4}, {1, 3, 1, 4}});
  ASSERT_EQ(arena.manager->_allEnemieCount, 10);
  std::vector<float> shown;
  while (!arena.manager->_activeEnemies.empty()) {
    arena.KillFirstActive();
    shown.push_back(arena.manager->_levelCompletePercent);
  }
  ASSERT_EQ(shown.size(), 10u);
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], 10.0f * float(i + 1), 1e-4f) << "death " << i + 1;
}

TEST(Waves, TheLastDeathWinsAfterThreeSecondsInSlowMotion) {
  LevelArena arena({{1, 0, 0, 2}});
  arena.KillFirstActive();
  EXPECT_TRUE(arena.manager->_gameOver);
  arena.Frames(2);
  EXPECT_LT(platform::Time::timeScale(), 1.0f) << "slow motion";
  // Read two frames after the death, so the tolerance below has to cover those frames and the
  // overshoot of the last one. The ten second limit in the loop keeps a match that never finishes
  // from hanging the test.
  const float won = platform::Time::time();
  while (arena.manager->result().empty() && platform::Time::time() < won + 10.0f) arena.Frames(1);
  EXPECT_EQ(arena.manager->result(), "completed");
  EXPECT_NEAR(platform::Time::time() - won, 3.0f, 0.05f);
}

TEST(Waves, ABossWaveAfterBossesBringsNoNewBossMusic) {
  LevelArena arena({{1, 0, 1, 2}, {1, 0, 1, 2}});
  arena.KillFirstActive();  // wave 1's bosses come
  EXPECT_TRUE(arena.manager->IsInvoking(GamePlayManager::kBossMusic));
  arena.Frames(100);  // the music plays
  // The first music call must have run by now; if it were still pending, the last check could not
  // tell it from a new one.
  ASSERT_FALSE(arena.manager->IsInvoking(GamePlayManager::kBossMusic));
  arena.KillFirstActive();  // the boss: wave 2 opens, its bosses still counted as in
  arena.KillFirstActive();  // wave 2's placed enemy: its boss comes
  EXPECT_EQ(arena.manager->_activeEnemies.size(), 1u);
  EXPECT_FALSE(arena.manager->IsInvoking(GamePlayManager::kBossMusic));
}

TEST(EndOfMatch, TheReviewPanelOpensWhenPlayTimeWasOne) {
  LevelArena arena({{1, 0, 0, 2}});
  // Stored before the kill, since the win reads this count to decide on the panel and then raises
  // it to 2.
  platform::PlayerPrefs::SetInt(GamePlayManager::kPlayTime, 1);
  arena.KillFirstActive();
  arena.Frames(300);
  EXPECT_TRUE(arena.manager->PanelShown(GamePlayManager::kReviewPanel));
  EXPECT_EQ(platform::PlayerPrefs::GetInt(GamePlayManager::kPlayTime), 2);
}

}  // namespace
}  // namespace matchtest
