// Which components get the per-frame hooks, and in which order, as objects and components
// come, go, switch on and off between and during frames.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

// Logs its frame and after-frame updates by name; may act on the scene in its frame update.
class Step : public Behaviour {
 public:
  Step(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
  void Update() override {
    // Logged before acting, so the step's own name is in the log whatever the action does to the
    // scene.
    log_->push_back(name_);
    if (act) act();
  }
  void LateUpdate() override { log_->push_back(name_ + ".late"); }
  // Empty unless a case sets it. Once set, it runs on every Update until it is reset.
  std::function<void()> act;

 private:
  Log* log_;
  std::string name_;
};

// Takes no per-frame hook at all.
class Quiet : public Behaviour {};

// Lets a case build objects and steps by name and reach them again later. The scene owns what the
// maps point to, and an entry stays in its map after its object is destroyed.
struct Stage {
  Scene* scene = nullptr;
  std::map<std::string, Step*> steps;
  std::map<std::string, GameObject*> objects;
  Log* log = nullptr;
  Step* Add(const std::string& object, const std::string& name) {
    // Indexing the map inserts a null for a new name, and the reference lets the new object land
    // in that slot. A second Add with the same object name thus puts another step on the same
    // object.
    GameObject*& o = objects[object];
    if (!o) o = scene->CreateGameObject(object);
    Step* s = o->AddComponent<Step>(log, name);
    // Step names should differ within a case: a repeated one replaces the earlier entry here and
    // can't be told apart in the log.
    steps[name] = s;
    return s;
  }
};

// One scenario. Its name becomes part of the gtest name, so it must be unique and hold only
// letters, digits and underscores.
struct WalkCase {
  std::string name;
  // Builds the objects, runs what frames it needs, and leaves the stage for one more frame.
  std::function<void(Stage&, testsupport::TestWorld&)> arrange;
  Log expected;  // the hooks of that last frame
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class HookWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(HookWalk, LastFrameRunsTheseHooksInThisOrder) {
  Log log;
  testsupport::TestWorld world;
  Stage stage{&world.scene(), {}, {}, &log};
  GetParam().arrange(stage, world);
  // Drops the hooks of the frames arrange ran. An action that arrange sets after its last frame is
  // still waiting, and so fires in the frame measured below.
  log.clear();
  world.Frames(1);
  EXPECT_EQ(log, GetParam().expected);
}

// One step on each of three objects; creation order A, B, C is the scene order the cases count on.
void ThreeObjects(Stage& s) {
  s.Add("A", "a");
  s.Add("B", "b");
  s.Add("C", "c");
}

// Every expectation lists all plain names before the first ".late" one, because the scene finishes
// the Update pass before it begins the LateUpdate pass. SceneOrder runs no frame of its own, so
// its behaviours also start in the measured frame; the other cases have started theirs before.
INSTANTIATE_TEST_SUITE_P(
    Cases, HookWalk,
    ::testing::Values(WalkCase{"SceneOrder",
                               [](Stage& s, testsupport::TestWorld&) { ThreeObjects(s); },
                               {"a", "b", "c", "a.late", "b.late", "c.late"}},
                      // A component added later to an earlier object runs with that object, not last.
                      WalkCase{"LateComerRunsWithItsObject",
                               [](Stage& s, testsupport::TestWorld& w) {
                                 ThreeObjects(s);
                                 w.Frames(1);
                                 s.Add("A", "a2");
                                 // The first frame of a2 is spent here, so the measured one is an
                                 // ordinary frame.
                                 w.Frames(1);
                               },
                               {"a", "a2", "b", "c", "a.late", "a2.late", "b.late", "c.late"}},
                      WalkCase{"ComponentsWithoutHooksBetweenThemChangeNothing",
                               [](Stage& s, testsupport::TestWorld& w) {
                                 // One Quiet stands on an object ahead of A and another between
                                 // the two steps on A, the places where counting hookless
                                 // components could shift the order.
                                 s.scene->CreateGameObject("Q0")->AddComponent<Quiet>();
                                 s.Add("A", "a");
                                 s.objects["A"]->AddComponent<Quiet>();
                                 s.Add("A", "a2");
                                 w.Frames(2);
                               },
                               {"a", "a2", "a.late", "a2.late"}},
                      WalkCase{"SwitchedOnByAnEarlierOneRunsInTheSamePass",
                               [](Stage& s, testsupport::TestWorld& w) {
                                 ThreeObjects(s);
                                 w.Frames(1);
                                 s.steps["c"]->SetEnabled(false);
                                 w.Frames(1);
                                 // The walk reaches c after a, so c, off for the whole previous
                                 // frame, must still get its Update in the pass that switches it
                                 // on.
                                 s.steps["a"]->act = [&s] { s.steps["c"]->SetEnabled(true); };
                               },
                               {"a", "b", "c", "a.late", "b.late", "c.late"}},
                      WalkCase{"SwitchedOffByAnEarlierOneIsSkippedAtOnce",
                               [](Stage& s, testsupport::TestWorld& w) {
                                 ThreeObjects(s);
                                 w.Frames(1);
                                 // B goes off before the walk gets to it, so b misses both the
                                 // Update and the LateUpdate of this same frame.
                                 s.steps["a"]->act = [&s] { s.objects["B"]->SetActive(false); };
                               },
                               {"a", "c", "a.late", "c.late"}},
                      WalkCase{"DestroyedByAnEarlierOneIsSkippedAtOnce",
                               [](Stage& s, testsupport::TestWorld& w) {
                                 ThreeObjects(s);
                                 w.Frames(1);
                                 // Destroy is given the component b here, not its object, and b
                                 // must drop out of the running pass just as a switched-off one
                                 // does.
                                 s.steps["a"]->act = [&s] { s.scene->Destroy(s.steps["b"]); };
                               },
                               {"a", "c", "a.late", "c.late"}},
                      WalkCase{"DestroyedObjectsStayGone",
                               [](Stage& s, testsupport::TestWorld& w) {
                                 ThreeObjects(s);
                                 w.Frames(1);
                                 s.scene->Destroy(s.objects["A"]);
                                 // Two frames pass after the destruction, so the measured frame
                                 // shows that the removal lasts and that the order of the rest is
                                 // unchanged.
                                 w.Frames(2);
                               },
                               {"b", "c", "b.late", "c.late"}},
                      WalkCase{"ReactivatedObjectKeepsItsPlace",
                               [](Stage& s, testsupport::TestWorld& w) {
                                 ThreeObjects(s);
                                 w.Frames(1);
                                 // A is off for one full frame and then on again; its step has to
                                 // come back at the front and not be added behind c.
                                 s.objects["A"]->SetActive(false);
                                 w.Frames(1);
                                 s.objects["A"]->SetActive(true);
                               },
                               {"a", "b", "c", "a.late", "b.late", "c.late"}},
                      WalkCase{"MadeDuringAPassWaitsForItsStart",
                               [](Stage& s, testsupport::TestWorld& w) {
                                 ThreeObjects(s);
                                 w.Frames(1);
                                 // While b updates, the walk has already passed A and not yet come
                                 // to the end of the scene. The action adds one step to each
                                 // place, and in the following frame a2 must stand right behind a,
                                 // and d last.
                                 s.steps["b"]->act = [&s] {
                                   s.Add("A", "a2");
                                   s.Add("D", "d");
                                 };
                                 w.Frames(1);
                                 // Without this reset b would act again in the measured frame and
                                 // add a second a2 and d.
                                 s.steps["b"]->act = nullptr;
                               },
                               {"a", "a2", "b", "c", "d", "a.late", "a2.late", "b.late", "c.late", "d.late"}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

}  // namespace
