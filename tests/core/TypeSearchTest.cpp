// Searches by type answer in creation order, component order within an object, and see every
// change made after an earlier search: components added to old objects, objects gone, moved
// between scenes, deactivated, and component types the scene had not searched for before.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class Mark : public Behaviour {
 public:
  explicit Mark(std::string label) : label(std::move(label)) {}
  std::string label;
};
class LoudMark : public Mark {
 public:
  using Mark::Mark;
};
class Other : public Behaviour {};

std::vector<std::string> Labels(const std::vector<Mark*>& marks) {
  std::vector<std::string> out;
  for (const Mark* m : marks) out.push_back(m->label);
  return out;
}

// Three objects A, B, C made in that order; A and C carry a mark, B carries another component.
struct Street {
  explicit Street(Scene& s) : scene(s) {
    a = s.CreateGameObject("A");
    a->AddComponent<Mark>("a");
    b = s.CreateGameObject("B");
    b->AddComponent<Other>();
    c = s.CreateGameObject("C");
    c->AddComponent<Mark>("c");
  }
  Scene& scene;
  GameObject* a;
  GameObject* b;
  GameObject* c;
};

struct Change {
  std::string name;
  std::function<void(testsupport::TestWorld&, Street&)> apply;
  std::vector<std::string> expected;  // labels FindObjectsOfType<Mark> lists afterwards
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class TypeSearch : public ::testing::TestWithParam<Change> {};

TEST_P(TypeSearch, SeesTheChangeMadeAfterAnEarlierSearch) {
  testsupport::TestWorld world;
  Street street(world.scene());
  // The earlier searches: the one under test, and one for another type.
  ASSERT_EQ(Labels(world.scene().FindObjectsOfType<Mark>()), (std::vector<std::string>{"a", "c"}));
  ASSERT_NE(world.scene().FindObjectOfType<Other>(), nullptr);
  GetParam().apply(world, street);
  const std::vector<std::string> labels = Labels(world.scene().FindObjectsOfType<Mark>());
  EXPECT_EQ(labels, GetParam().expected);
  Mark* first = world.scene().FindObjectOfType<Mark>();
  EXPECT_EQ(first ? first->label : "none", labels.empty() ? "none" : labels.front());
}

const Change kChanges[] = {
    {"NothingChanged", [](testsupport::TestWorld&, Street&) {}, {"a", "c"}},
    {"MarkAddedToAnOlderObjectComesInCreationOrder",
     [](testsupport::TestWorld&, Street& s) { s.b->AddComponent<Mark>("b"); },
     {"a", "b", "c"}},
    {"DerivedMarkOnAnOlderObjectIsFoundAsAMark",
     [](testsupport::TestWorld&, Street& s) { s.b->AddComponent<LoudMark>("loud b"); },
     {"a", "loud b", "c"}},
    {"SecondMarkOnOneObjectFollowsItsFirst",
     [](testsupport::TestWorld&, Street& s) { s.a->AddComponent<LoudMark>("a2"); },
     {"a", "a2", "c"}},
    {"NewObjectComesLast",
     [](testsupport::TestWorld&, Street& s) { s.scene.CreateGameObject("D")->AddComponent<Mark>("d"); },
     {"a", "c", "d"}},
    {"DestroyedObjectIsGoneAtOnce", [](testsupport::TestWorld&, Street& s) { s.scene.Destroy(s.a); }, {"c"}},
    {"DestroyedObjectStaysGoneAfterTheFrame",
     [](testsupport::TestWorld& w, Street& s) {
       s.scene.Destroy(s.a);
       w.Frames(1);
       s.scene.CreateGameObject("D")->AddComponent<Mark>("d");
     },
     {"c", "d"}},
    {"RemovedMarkIsGoneAndTheObjectMayTakeAnother",
     [](testsupport::TestWorld& w, Street& s) {
       s.scene.Destroy(s.a->GetComponent<Mark>());
       w.Frames(1);
       s.c->AddComponent<Mark>("c2");
     },
     {"c", "c2"}},
    {"RemovedMarkAddedAgainKeepsTheObjectsPlace",
     [](testsupport::TestWorld& w, Street& s) {
       s.scene.Destroy(s.a->GetComponent<Mark>());
       w.Frames(1);
       s.a->AddComponent<Mark>("a again");
     },
     {"a again", "c"}},
    {"DeactivatedObjectIsSkippedUntilActiveAgain",
     [](testsupport::TestWorld&, Street& s) {
       s.a->SetActive(false);
       s.c->SetActive(false);
       s.c->SetActive(true);
     },
     {"c"}},
    {"ObjectMovedToTheOtherSceneLeavesThisOne",
     [](testsupport::TestWorld& w, Street& s) { s.scene.MoveTo(s.a, w.engine().persistentScene()); },
     {"c"}},
    {"ObjectMovedAwayAndBackComesLast",
     [](testsupport::TestWorld& w, Street& s) {
       s.scene.MoveTo(s.a, w.engine().persistentScene());
       EXPECT_EQ(w.engine().persistentScene().FindObjectOfType<Mark>(), s.a->GetComponent<Mark>());
       w.engine().persistentScene().MoveTo(s.a, s.scene);
     },
     {"c", "a"}},
    {"ChildMarkIsFoundAfterItsParentsOwn",
     [](testsupport::TestWorld&, Street& s) {
       s.scene.CreateGameObject("Hand", s.a->transform())->AddComponent<Mark>("hand");
     },
     {"a", "c", "hand"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, TypeSearch, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(TypeSearch, ATypeFirstSearchedLateStillFindsComponentsOfKnownKinds) {
  // A search for a base type made after components of a derived kind were already added
  // (and seen by other searches) must still test them.
  testsupport::TestWorld world;
  Scene& scene = world.scene();
  scene.CreateGameObject("A")->AddComponent<LoudMark>("loud");
  EXPECT_EQ(scene.FindObjectOfType<LoudMark>()->label, "loud");
  scene.CreateGameObject("B")->AddComponent<LoudMark>("louder");
  EXPECT_EQ(Labels(scene.FindObjectsOfType<Mark>()), (std::vector<std::string>{"loud", "louder"}));
  scene.CreateGameObject("C")->AddComponent<LoudMark>("loudest");
  EXPECT_EQ(Labels(scene.FindObjectsOfType<Mark>()), (std::vector<std::string>{"loud", "louder", "loudest"}));
  EXPECT_EQ(scene.FindObjectsOfType<LoudMark>().size(), 3u);
}

}  // namespace
