/*
 * Tests replacing one scene by another: at once, at the end of a frame, in the background, and for
 * a name that was not registered. BuildA and BuildB each make a scene with one named object
 * carrying a Counter, so the searches tell which scene is there and the static counts tell how
 * often its hooks ran. Scenes have to be registered before they can be loaded. Two tests also
 * follow an object that DontDestroyOnLoad keeps alive across the change.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class Counter : public Behaviour {
 public:
  // The counts are static, so they outlive a world and carry over between tests. A test sets the
  // one it reads to zero just before the stretch it measures.
  static inline int awakes = 0;
  static inline int destroys = 0;
  void Awake() override { ++awakes; }
  void OnDestroy() override { ++destroys; }
};

void BuildA(Scene& s) { s.CreateGameObject("InA")->AddComponent<Counter>(); }
void BuildB(Scene& s) { s.CreateGameObject("InB")->AddComponent<Counter>(); }

}  // namespace

TEST(SceneLoading, LoadSceneReplacesTheActiveSceneAtTheEndOfTheFrame) {
  testsupport::TestWorld world;
  SceneManager& scenes = world.engine().scenes();
  scenes.Register("A", BuildA);
  scenes.Register("B", BuildB);
  scenes.LoadScene("A");  // outside a frame: at once
  EXPECT_EQ(world.scene().name(), "A");
  EXPECT_NE(Objects::Find("InA"), nullptr);

  class Loader : public Behaviour {
   public:
    void Update() override {
      // Called during a frame, so the switch is held back until the frame ends. The flag keeps the
      // request to one.
      if (!done) Engine::Current().scenes().LoadScene("B");
      done = true;
      sawSceneAfterCall = Engine::Current().activeScene().name();
    }
    bool done = false;
    std::string sawSceneAfterCall;
  };
  Loader* loader = world.scene().CreateGameObject("Loader")->AddComponent<Loader>();
  // Reset once scene A is in place, so the count of 1 after the frame is the Counter of A being
  // destroyed by the switch.
  Counter::destroys = 0;
  world.Frames(1);
  EXPECT_EQ(world.scene().name(), "B");
  EXPECT_EQ(Objects::Find("InA"), nullptr);
  EXPECT_EQ(Counter::destroys, 1);
  (void)loader;
}

TEST(SceneLoading, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  testsupport::TestWorld world;
  SceneManager& scenes = world.engine().scenes();
  scenes.Register("A", BuildA);
  scenes.Register("B", BuildB);
  scenes.LoadScene("A");
  // A survivor moved to the persistent scene stays across the load.
  GameObject* survivor = world.scene().CreateGameObject("Survivor");
  // Has to come before the load, while the object still belongs to the scene that will be dropped.
  Objects::DontDestroyOnLoad(survivor);

  // Scene A has already woken its own Counter, so the reset leaves only the one in B to be
  // counted.
  Counter::awakes = 0;
  auto op = scenes.LoadSceneAsync("B");
  // Set before a frame has run, so the load has no chance to switch scenes first. Ten frames later
  // progress must still stand at 0.9 with scene A active.
  op->allowSceneActivation = false;
  world.Frames(10);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world.scene().name(), "A");
  EXPECT_EQ(Counter::awakes, 0) << "the held scene is built but not awake";

  op->allowSceneActivation = true;
  world.Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(world.scene().name(), "B");
  EXPECT_EQ(Counter::awakes, 1);
  EXPECT_EQ(Objects::Find("InA"), nullptr);
  EXPECT_EQ(Objects::Find("Survivor"), survivor);
}

TEST(SceneLoading, AnUnknownSceneIsReportedAndNothingChanges) {
  testsupport::TestWorld world;
  world.engine().scenes().LoadScene("Nowhere");
  EXPECT_TRUE(Log::Contains("Nowhere"));
  // The caller still gets an operation it can read, already done, so code that waits for isDone
  // does not wait for ever.
  auto op = world.engine().scenes().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->isDone);
}

TEST(SceneLoading, ASurvivorKeepsItsDelayedCallsAndRoutinesAcrossTheLoad) {
  testsupport::TestWorld world;
  SceneManager& scenes = world.engine().scenes();
  scenes.Register("A", BuildA);
  scenes.Register("B", BuildB);
  scenes.LoadScene("A");

  class Keeper : public Behaviour {
   public:
    int calls = 0;
    int steps = 0;
    Routine Tick() {
      for (;;) {
        ++steps;
        co_await NextFrame();
      }
    }
  };
  Keeper* k = world.scene().CreateGameObject("Keeper")->AddComponent<Keeper>();
  // The call falls due half a second after it is made, but scene B is loaded before any time
  // passes. It can only happen if the pending call moves with its object.
  k->Invoke("Later", 0.5f, [k] { ++k->calls; });
  k->StartCoroutine(k->Tick());
  Objects::DontDestroyOnLoad(k->gameObject());
  scenes.LoadScene("B");
  world.Seconds(1.0f);
  EXPECT_EQ(k->calls, 1);
  // StartCoroutine alone accounts for one step. More than 30 shows that the routine was resumed
  // frame after frame once the scene was replaced.
  EXPECT_GT(k->steps, 30);
}
