/*
 * Pins down when a scene calls a behaviour's hooks: on creation, within a frame, on activation and
 * on destruction. A Recorder appends the name of each hook to a log owned by the test, which steps
 * the world by frames of a chosen length, compares the log and clears it between phases. Frame
 * length matters because physics runs in 0.02 s steps fed by an accumulator, so a first frame of
 * 0.001 s starts the objects without a physics step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Records every hook it gets, with the frame it came in.
class Recorder : public Behaviour {
 public:
  // The log is borrowed and can be shared by several recorders. The tag goes in front of the
  // hook's name to tell them apart, as in "p:OnDisable".
  explicit Recorder(std::vector<std::string>* log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void OnDisable() override { Say("OnDisable"); }
  void Start() override { Say("Start"); }
  void Update() override { Say("Update"); }
  void FixedUpdate() override { Say("FixedUpdate"); }
  void LateUpdate() override { Say("LateUpdate"); }
  void OnDestroy() override { Say("OnDestroy"); }

 private:
  void Say(const std::string& hook) { log_->push_back(tag_ + hook); }
  std::vector<std::string>* log_;
  std::string tag_;
};

// Compares whole entries, so a tagged recorder's hooks are counted only when the tag is part of
// the name asked for.
int Count(const std::vector<std::string>& log, const std::string& hook) {
  return static_cast<int>(std::count(log.begin(), log.end(), hook));
}

}  // namespace

TEST(FrameOrder, StartComesBeforeTheFirstUpdateAndLateUpdateIsLast) {
  std::vector<std::string> log;  // outlives the world, whose teardown still reports
  testsupport::TestWorld world;
  // On an active object AddComponent runs Awake and OnEnable before it returns; no frame is needed
  // for them.
  world.scene().CreateGameObject("A")->AddComponent<Recorder>(&log);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
  log.clear();
  // 0.02 s frames: exactly one physics step each. The first-frame hook comes before every
  // other per-frame hook, so a new behaviour's first physics step is in its second frame.
  world.Frames(1, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
  log.clear();
  world.Frames(1, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST(FrameOrder, PhysicsStepsFollowTheScaledAccumulator) {
  struct Case {
    float frame;
    float timeScale;
    int frames;
    int expectedSteps;
  };
  const Case cases[] = {
      {1.0f / 60.0f, 1.0f, 60, 50},  // one second: fifty 0.02 s steps
      {0.05f, 1.0f, 2, 5},           // 0.1 s: two steps, then three (accumulator carries)
      {1.0f / 60.0f, 0.5f, 60, 25},  // half speed: half the steps
      {1.0f / 60.0f, 0.0f, 60, 0},   // paused: none
  };
  // A new world for each case, so that no time left in one accumulator reaches the next case.
  for (const Case& c : cases) {
    std::vector<std::string> log;
    testsupport::TestWorld world;
    world.scene().CreateGameObject("A")->AddComponent<Recorder>(&log);
    // This frame gets Start out of the way and leaves 0.001 s in the accumulator. Sixty frames of
    // 1/60 s then add up to 1.001 s, so a rounding error in the sum can't cost the fiftieth step.
    world.Frames(1, 0.001f);  // started
    log.clear();
    world.engine().time().timeScale = c.timeScale;
    world.Frames(c.frames, c.frame);
    EXPECT_EQ(Count(log, "FixedUpdate"), c.expectedSteps) << "frame " << c.frame << " scale " << c.timeScale;
    // The time scale slows or stops physics steps only; Update still comes once per frame, even at
    // scale 0.
    EXPECT_EQ(Count(log, "Update"), c.frames);
  }
}

TEST(FrameOrder, InactiveObjectsGetNoHooksAndWakeOnFirstActivation) {
  std::vector<std::string> log;  // outlives the world, whose teardown still reports
  testsupport::TestWorld world;
  GameObject* parent = world.scene().CreateGameObject("Parent");
  parent->SetActive(false);
  // The child is switched on itself but inactive through its parent, which is enough to hold back
  // Awake when the component is added.
  GameObject* child = world.scene().CreateGameObject("Child", parent->transform());
  child->AddComponent<Recorder>(&log);
  world.Frames(3);
  EXPECT_TRUE(log.empty());
  // The held-back hooks run inside this call, not in the next frame.
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
  log.clear();
  world.Frames(1, 0.001f);
  EXPECT_EQ(log, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"OnDisable"}));
  parent->SetActive(true);
  // Awake and Start are once only.
  world.Frames(1, 0.001f);
  // The log was not cleared after the parent was switched off, so that OnDisable still heads the
  // list. OnEnable comes again on each activation.
  EXPECT_EQ(log, (std::vector<std::string>{"OnDisable", "OnEnable", "Update", "LateUpdate"}));
}

TEST(FrameOrder, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
  std::vector<std::string> log;  // outlives the world, whose teardown still reports
  testsupport::TestWorld world;

  class Killer : public Behaviour {
   public:
    GameObject* victim = nullptr;
    // Asks for the destruction in the middle of a frame, after updates have begun and before the
    // late ones. Clearing the victim keeps later frames from asking again.
    void Update() override {
      if (victim) scene()->Destroy(victim);
      victim = nullptr;
    }
  };
  GameObject* parent = world.scene().CreateGameObject("Parent");
  parent->AddComponent<Recorder>(&log, "p:");
  GameObject* child = world.scene().CreateGameObject("Child", parent->transform());
  child->AddComponent<Recorder>(&log, "c:");
  Killer* killer = world.scene().CreateGameObject("Killer")->AddComponent<Killer>();
  world.Frames(1, 0.001f);
  log.clear();
  // The killer was created last, so parent and child have already had their Update when it acts.
  // Their LateUpdate is the hook that shows whether a marked object is left out.
  killer->victim = parent;
  world.Frames(1, 0.001f);
  // Marked objects get no further updates, only their disable and destroy calls.
  EXPECT_EQ(Count(log, "p:LateUpdate"), 0);
  EXPECT_EQ(Count(log, "p:OnDisable"), 1);
  EXPECT_EQ(Count(log, "c:OnDestroy"), 1);
  // Once the frame is over both are out of reach by name, the child too, though only its parent
  // was passed to Destroy.
  EXPECT_EQ(world.scene().Find("Parent"), nullptr);
  EXPECT_EQ(world.scene().Find("Child"), nullptr);
  EXPECT_NE(world.scene().Find("Killer"), nullptr);
}

TEST(FrameOrder, FindsSearchActiveObjectsByNameTagAndType) {
  std::vector<std::string> log;  // outlives the world, whose teardown still reports
  testsupport::TestWorld world;
  GameObject* a = world.scene().CreateGameObject("Fighter");
  a->tag = "Player";
  a->AddComponent<Recorder>(&log);
  // Same name and tag as the first fighter, but inactive, so every search below can tell whether
  // it passes over inactive objects.
  GameObject* b = world.scene().CreateGameObject("Fighter");
  b->tag = "Player";
  b->SetActive(false);
  EXPECT_EQ(world.scene().Find("Fighter"), a);
  EXPECT_EQ(world.scene().FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(world.scene().FindObjectOfType<Recorder>(), a->GetComponent<Recorder>());
  // Now neither fighter is active, and the searches have to return null although both objects
  // still exist.
  a->SetActive(false);
  EXPECT_EQ(world.scene().FindWithTag("Player"), nullptr);
  EXPECT_EQ(world.scene().FindObjectOfType<Recorder>(), nullptr);
}

TEST(FrameOrder, AChildDestroyedBeforeItsParentInOneFrameIsDestroyedOnce) {
  std::vector<std::string> log;
  testsupport::TestWorld world;
  GameObject* parent = world.scene().CreateGameObject("Parent");
  GameObject* child = world.scene().CreateGameObject("Child", parent->transform());
  child->AddComponent<Recorder>(&log);
  // The child is marked twice, once by itself and once through its parent, yet its closing hooks
  // may run only once. Nothing happens to it until the next frame runs.
  world.scene().Destroy(child);
  world.scene().Destroy(parent);
  world.Frames(1);
  EXPECT_EQ(Count(log, "OnDestroy"), 1);
  EXPECT_EQ(Count(log, "OnDisable"), 1);
}
