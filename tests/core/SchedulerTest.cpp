/*
 * Tests the two ways a Behaviour puts work off: named calls made with Invoke, and coroutines that
 * suspend on a frame, on game time or on real time. Timer and Nested supply the routines, which
 * report through counters and lists owned by the tests. The tests move time forward with
 * world.Frames and world.Seconds and then compare what has run. StartCoroutine runs the first step
 * itself, so an endless routine counts one more than the number of frames that follow.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/routine/Scheduler.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class Timer : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Pong() { calls.push_back("Pong"); }

  // The routine writes through the caller's pointer after it has been suspended, so the vector
  // must live as long as steps can still run.
  Routine Steps(std::vector<std::string>* out) {
    out->push_back("step0");
    co_await NextFrame();
    out->push_back("step1");
    co_await WaitForSeconds(1.0f);
    out->push_back("step2");
  }
  Routine RealSteps(std::vector<std::string>* out) {
    out->push_back("r0");
    co_await WaitForSecondsRealtime(0.5f);
    out->push_back("r1");
  }
  Routine Forever(int* ticks) {
    for (;;) {
      ++*ticks;
      co_await NextFrame();
    }
  }
  // Throws only after being resumed, so the exception comes up while the world is running a frame
  // and not inside StartCoroutine.
  Routine FailsOnItsSecondStep(int* ticks) {
    ++*ticks;
    co_await NextFrame();
    throw std::runtime_error("anim/clips/Fighter/Broken.json: at $.length: expected a number");
  }
  // The step in which it stops itself is still finished, so the count reaches 2. The next
  // suspension is where it ends.
  Routine StopsItself(int* ticks) {
    ++*ticks;
    co_await NextFrame();
    StopAllCoroutines();
    ++*ticks;
    co_await NextFrame();
    ++*ticks;  // never reached
  }
};

}  // namespace

TEST(DelayedCalls, CancellingANameCancelsEveryPendingCallOfThatNameOnThatComponentOnly) {
  testsupport::TestWorld world;
  Timer* a = world.scene().CreateGameObject("A")->AddComponent<Timer>();
  Timer* b = world.scene().CreateGameObject("B")->AddComponent<Timer>();
  a->Invoke("Ping", 0.1f, &Timer::Ping);
  a->Invoke("Ping", 0.2f, &Timer::Ping);
  a->Invoke("Pong", 0.1f, &Timer::Pong);
  b->Invoke("Ping", 0.1f, &Timer::Ping);
  // Both pending "Ping" calls of a go, at 0.1 and 0.2 seconds. Its "Pong" stays, and so does the
  // call of the same name on b.
  a->CancelInvoke("Ping");
  EXPECT_FALSE(a->IsInvoking("Ping"));
  EXPECT_TRUE(a->IsInvoking("Pong"));
  EXPECT_TRUE(b->IsInvoking("Ping"));
  world.Seconds(0.5f);
  EXPECT_EQ(a->calls, (std::vector<std::string>{"Pong"}));
  EXPECT_EQ(b->calls, (std::vector<std::string>{"Ping"}));
}

TEST(DelayedCalls, RunInGameTimeSoTimeScaleZeroHoldsThem) {
  testsupport::TestWorld world;
  Timer* t = world.scene().CreateGameObject("T")->AddComponent<Timer>();
  t->Invoke("Ping", 0.5f, &Timer::Ping);
  world.Seconds(0.3f);
  Time::SetTimeScale(0.0f);
  world.Seconds(5.0f);
  EXPECT_TRUE(t->calls.empty());
  EXPECT_TRUE(t->IsInvoking("Ping"));
  Time::SetTimeScale(1.0f);
  // Only scaled time counts: 0.3 seconds before the pause and 0.25 after it make 0.55, just past
  // the 0.5 asked for. The five seconds in between add nothing.
  world.Seconds(0.25f);
  EXPECT_EQ(t->calls.size(), 1u);
  EXPECT_FALSE(t->IsInvoking());
}

TEST(DelayedCalls, RepeatingCallsKeepTheirPeriodAndKeepRunningWhileInactive) {
  testsupport::TestWorld world;
  Timer* t = world.scene().CreateGameObject("T")->AddComponent<Timer>();
  t->InvokeRepeating("Ping", 0.0f, 0.25f, &Timer::Ping);
  // Unlike routines, which deactivation ends, repeating calls go on while their object is
  // inactive.
  t->gameObject()->SetActive(false);
  world.Seconds(1.0f);
  // at 0, 0.25, 0.5, 0.75 and 1.0 (within frame granularity)
  EXPECT_GE(t->calls.size(), 4u);
  EXPECT_LE(t->calls.size(), 5u);
  // With no name given, every pending call of the component is cancelled, so another second must
  // not take the count past the same bound.
  t->CancelInvoke();
  world.Seconds(1.0f);
  EXPECT_LE(t->calls.size(), 5u);
}

TEST(Routines, FirstStepRunsInsideStartThenNextFrameThenGameTime) {
  testsupport::TestWorld world;
  Timer* t = world.scene().CreateGameObject("T")->AddComponent<Timer>();
  std::vector<std::string> out;
  t->StartCoroutine(t->Steps(&out));
  EXPECT_EQ(out, (std::vector<std::string>{"step0"}));
  world.Frames(1);
  EXPECT_EQ(out.back(), "step1");
  // step1 began a wait of one second. After 0.9 the list must still hold two entries, and the
  // further 0.15 takes the total to 1.05 and lets step2 run.
  world.Seconds(0.9f);
  EXPECT_EQ(out.size(), 2u);
  world.Seconds(0.15f);
  EXPECT_EQ(out.back(), "step2");
  EXPECT_EQ(t->RunningCoroutines(), 0);
}

TEST(Routines, GameTimeWaitsStopAtTimeScaleZeroButRealTimeWaitsDoNot) {
  testsupport::TestWorld world;
  Timer* t = world.scene().CreateGameObject("T")->AddComponent<Timer>();
  std::vector<std::string> game, real;
  t->StartCoroutine(t->Steps(&game));
  t->StartCoroutine(t->RealSteps(&real));
  // This frame takes the first routine past NextFrame and into its wait for game time, so the
  // pause that follows catches it there. The other has been waiting for real time since it was
  // started.
  world.Frames(1);
  Time::SetTimeScale(0.0f);
  world.Seconds(2.0f);
  EXPECT_EQ(game.size(), 2u) << "the game-time wait must hold while paused";
  EXPECT_EQ(real.size(), 2u) << "the real-time wait must end while paused";
}

TEST(Routines, DeactivationAndStopAndDestructionEndThem) {
  testsupport::TestWorld world;
  Timer* t = world.scene().CreateGameObject("T")->AddComponent<Timer>();
  int ticks = 0;
  t->StartCoroutine(t->Forever(&ticks));
  world.Frames(3);
  // One step inside StartCoroutine and one in each of three frames.
  EXPECT_EQ(ticks, 4);
  t->gameObject()->SetActive(false);
  t->gameObject()->SetActive(true);
  world.Frames(3);
  EXPECT_EQ(ticks, 4) << "deactivation stops routines for good";

  const RoutineId id = t->StartCoroutine(t->Forever(&ticks));
  // Starting has already run one step, taking the count from 4 to 5. Stopping by id prevents any
  // further one.
  t->StopCoroutine(id);
  world.Frames(2);
  EXPECT_EQ(ticks, 5);

  int own = 0;
  t->StartCoroutine(t->StopsItself(&own));
  world.Frames(3);
  EXPECT_EQ(own, 2) << "a routine that stops its owner ends after that step";

  t->StartCoroutine(t->Forever(&ticks));
  world.scene().Destroy(t->gameObject());
  // The count is 6 from the start alone: the routine must not get another step, even in the frame
  // that follows Destroy.
  world.Frames(3);
  EXPECT_EQ(ticks, 6);
}

TEST(Routines, AreRefusedOnAnInactiveObject) {
  testsupport::TestWorld world;
  Timer* t = world.scene().CreateGameObject("T")->AddComponent<Timer>();
  t->gameObject()->SetActive(false);
  int ticks = 0;
  // An id of 0 means the routine was refused. Not even its first step runs, so ticks stays at 0.
  EXPECT_EQ(t->StartCoroutine(t->Forever(&ticks)), 0u);
  EXPECT_EQ(ticks, 0);
}

namespace {

// A routine that starts another whose first step stops every routine of the first's owner.
class Nested : public Behaviour {
 public:
  int outerSteps = 0;
  Routine Outer() {
    ++outerSteps;
    StartCoroutine(Inner());
    ++outerSteps;  // still runs: the outer step returns before it is destroyed
    co_await NextFrame();
    ++outerSteps;  // never reached
  }
  Routine Inner() {
    // Runs inside Outer's StartCoroutine call, while Outer is in the middle of a step. Freeing
    // Outer's frame right here would leave it returning into destroyed memory, so the release has
    // to wait until that step is over.
    StopAllCoroutines();
    co_await NextFrame();
  }
};

}  // namespace

TEST(Routines, ARoutineStoppedByOneItStartedEndsSafelyAfterItsStep) {
  testsupport::TestWorld world;
  Nested* n = world.scene().CreateGameObject("N")->AddComponent<Nested>();
  n->StartCoroutine(n->Outer());
  world.Frames(3);
  EXPECT_EQ(n->outerSteps, 2);
  // Inner is stopped by its own call as well, so neither routine is left running.
  EXPECT_EQ(n->RunningCoroutines(), 0);
}

TEST(Routines, AFailingStepEndsItsRoutineOnlyAndIsLogged) {
  testsupport::TestWorld world;
  Timer* timer = world.scene().CreateGameObject("Timer")->AddComponent<Timer>();
  int failing = 0;
  int steady = 0;
  // Clears messages left by earlier tests, so the check at the end can only match one logged by
  // this failure.
  Log::Clear();
  const RoutineId id = timer->StartCoroutine(timer->FailsOnItsSecondStep(&failing));
  timer->StartCoroutine(timer->Forever(&steady));
  world.Frames(3);
  EXPECT_EQ(failing, 1);
  EXPECT_FALSE(world.scene().scheduler().IsRunning(id));
  EXPECT_EQ(steady, 4);  // the other routine of the same owner goes on
  EXPECT_TRUE(Log::Contains("anim/clips/Fighter/Broken.json"));
}
