// The enemies of the onboarding level stand still while the level has the lessons (or its
// dialogue panel, which that level always skips); without either they fight as anywhere.
#include <gtest/gtest.h>

#include "EnemyArena.h"
#include "meta/Lessons.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "support/CaseName.h"
#include "tutorial/DialogueManager.h"

namespace enemytest {
namespace {

using platform::Vec3;

// The lessons as the enemies see them.
class LessonsStandIn : public platform::Behaviour, public game::Lessons {};

struct HoldCase {
  const char* name;
  int level;
  bool lessons;
  bool dialogue;
  bool held;
};

class LessonsHold : public EnemyArena, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(LessonsHold, KeepsTheOnboardingEnemiesStill) {
  const HoldCase& c = GetParam();
  manager->_currentLevel = c.level;
  platform::Scene& scene = world.scene();
  if (c.lessons) scene.CreateGameObject("Onboarding")->AddComponent<LessonsStandIn>();
  if (c.dialogue) scene.CreateGameObject("DialogueSystem")->AddComponent<game::DialogueManager>();
  SpawnPlayer(Vec3(0.0f, 0.0f, 0.0f));
  game::EnemyControl* e = SpawnEnemy(Vec3(0.0f, 0.0f, 3.0f));
  e->_jumpAttackFreq = -1;
  Unlock(*e);
  Seconds(2.0f);
  const float z = e->transform()->position().z;
  if (c.held) {
    EXPECT_NEAR(z, 3.0f, 1e-3f);
    EXPECT_FALSE(e->_iSaw);
    EXPECT_TRUE(e->_characterControl->_stayInStage) << "knocked back, it could never walk back";
  } else {
    EXPECT_LT(z, 2.5f) << "it walks up to the player";
    EXPECT_FALSE(e->_characterControl->_stayInStage);
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, LessonsHold,
                         ::testing::Values(HoldCase{"LessonsOnly", 25, true, false, true},
                                           HoldCase{"DialogueOnly", 25, false, true, true},
                                           HoldCase{"Neither", 25, false, false, false},
                                           HoldCase{"LessonsInAnotherLevel", 1, true, false, false}),
                         testsupport::ByName{});

}  // namespace
}  // namespace enemytest
