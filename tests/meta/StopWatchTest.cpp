#include <gtest/gtest.h>

#include "meta/StopWatch.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

namespace {

// Stands in for the enemy that starts the level's stopwatch routine on itself.
class Starter : public platform::Behaviour {};

TEST(StopWatch, CountsAtOnceAndThenEverySecondUntilStopped) {
  testsupport::TestWorld world;
  auto* watch = world.scene().CreateGameObject("StopWatch")->AddComponent<game::StopWatch>();
  auto* starter = world.scene().CreateGameObject("Enemy")->AddComponent<Starter>();
  starter->StartCoroutine(watch->IStopWatch());
  EXPECT_EQ(watch->seconds, 1);  // the first increment is immediate
  world.Seconds(3.5f);
  watch->_isStop = false;  // counted at 0, 1, 2 and 3 s
  EXPECT_EQ(watch->seconds, 4);
  world.Seconds(3.0f);
  EXPECT_EQ(watch->seconds, 4);
  EXPECT_EQ(starter->RunningCoroutines(), 0);
}

TEST(StopWatch, EveryStartedRoutineCountsAndAllEndTogether) {
  testsupport::TestWorld world;
  auto* watch = world.scene().CreateGameObject("StopWatch")->AddComponent<game::StopWatch>();
  watch->delta = 2;
  auto* first = world.scene().CreateGameObject("Enemy")->AddComponent<Starter>();
  auto* second = world.scene().CreateGameObject("Enemy")->AddComponent<Starter>();
  first->StartCoroutine(watch->IStopWatch());
  second->StartCoroutine(watch->IStopWatch());
  world.Seconds(1.5f);
  EXPECT_EQ(watch->seconds, 8);  // two routines, two counts each, delta 2
  watch->_isStop = false;
  world.Seconds(1.0f);
  EXPECT_EQ(first->RunningCoroutines() + second->RunningCoroutines(), 0);
  EXPECT_EQ(watch->seconds, 8);
}

}  // namespace
