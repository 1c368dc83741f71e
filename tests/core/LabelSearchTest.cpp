// Searches by name and tag answer in creation order and see every change made after an
// earlier search: renames, new tags, objects gone or moved between scenes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

std::vector<std::string> Order(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (const GameObject* o : objects) out.push_back(o->name + "@" + std::to_string(o->transform()->position().x));
  return out;
}

// Gives the same form as Order for one object, and "none" for null, so a search that finds nothing
// can be compared as text too.
std::string Where(const GameObject* o) {
  return o ? o->name + "@" + std::to_string(o->transform()->position().x) : "none";
}

// Three objects made in this order, told apart by their x: "Crate" at 0 and 2 tagged "Loot",
// "Door" at 1 untagged.
struct Alley {
  // The three calls must stay in this order, because creation order is what the searches are
  // expected to answer in.
  explicit Alley(Scene& s) : scene(s) {
    first = Make("Crate", 0.0f, "Loot");
    door = Make("Door", 1.0f, "Untagged");
    last = Make("Crate", 2.0f, "Loot");
  }
  GameObject* Make(const std::string& name, float x, const std::string& tag) {
    GameObject* o = scene.CreateGameObject(name);
    o->tag = tag;
    o->transform()->SetPosition(Vec3(x, 0.0f, 0.0f));
    return o;
  }
  Scene& scene;
  // Plain pointers to objects made through the scene. A change that destroys one must not use its
  // pointer after the frame that removes it.
  GameObject* first;
  GameObject* door;
  GameObject* last;
};

// One row of the table: a change to the alley and the search results expected after it. apply also
// gets the world, since some changes have to run a frame or reach the persistent scene.
struct Change {
  std::string name;
  std::function<void(testsupport::TestWorld&, Alley&)> apply;
  std::string crate;              // what Find("Crate") gives afterwards
  std::string door;               // what Find("Door") gives
  std::vector<std::string> loot;  // what FindGameObjectsWithTag("Loot") lists
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class LabelSearch : public ::testing::TestWithParam<Change> {};

// The searches before apply are part of the test and not just a check of the setup: they give the
// scene a chance to remember an answer that the change then makes stale. They assert, because a
// wrong start would make the later results meaningless.
TEST_P(LabelSearch, SeesTheChangeMadeAfterAnEarlierSearch) {
  testsupport::TestWorld world;
  Alley alley(world.scene());
  Scene& scene = world.scene();
  ASSERT_EQ(Where(scene.Find("Crate")), "Crate@0.000000");
  ASSERT_EQ(scene.FindGameObjectsWithTag("Loot").size(), 2u);
  GetParam().apply(world, alley);
  EXPECT_EQ(Where(scene.Find("Crate")), GetParam().crate);
  EXPECT_EQ(Where(scene.Find("Door")), GetParam().door);
  const std::vector<std::string> loot = Order(scene.FindGameObjectsWithTag("Loot"));
  EXPECT_EQ(loot, GetParam().loot);
  // The single search must agree with the head of the list, or find nothing when the list is
  // empty.
  EXPECT_EQ(Where(scene.FindWithTag("Loot")), loot.empty() ? "none" : loot.front());
}

// kChanges copies these strings while the program starts up. Such initialisation runs from top to
// bottom within a file, so they have to stay above the table.
const std::string kCrate0 = "Crate@0.000000";
const std::string kCrate2 = "Crate@2.000000";
const std::string kDoor = "Door@1.000000";

const Change kChanges[] = {
    {"NothingChanged", [](testsupport::TestWorld&, Alley&) {}, kCrate0, kDoor, {kCrate0, kCrate2}},
    {"FirstCrateRenamed",
     [](testsupport::TestWorld&, Alley& a) { a.first->name = "Barrel"; },
     kCrate2,
     kDoor,
     {"Barrel@0.000000", kCrate2}},
    {"DoorRenamedCrateComesBeforeTheLastCrate",
     [](testsupport::TestWorld&, Alley& a) {
       a.first->name = "Barrel";
       // Two objects are now called "Crate", at x 1 and 2. The door was created before the last
       // crate, so it is the one found, although it got the name later. This name is assigned from
       // a std::string, where the line above uses a literal.
       a.door->name = std::string("Crate");
     },
     "Crate@1.000000",
     "none",
     {"Barrel@0.000000", kCrate2}},
    {"RenamedAwayAndBackKeepsItsPlace",
     [](testsupport::TestWorld&, Alley& a) {
       a.first->name = "Barrel";
       a.first->name = "Crate";
     },
     kCrate0,
     kDoor,
     {kCrate0, kCrate2}},
    {"RenamedToTheSameName",
     [](testsupport::TestWorld&, Alley& a) { a.first->name = a.first->name; },
     kCrate0,
     kDoor,
     {kCrate0, kCrate2}},
    {"DoorTaggedComesBetweenTheCrates",
     [](testsupport::TestWorld&, Alley& a) { a.door->tag = "Loot"; },
     kCrate0,
     kDoor,
     {kCrate0, kDoor, kCrate2}},
    {"FirstCrateUntagged",
     [](testsupport::TestWorld&, Alley& a) { a.first->tag = "Untagged"; },
     kCrate0,
     kDoor,
     {kCrate2}},
    {"ACopyOfANameChangesNothing",
     [](testsupport::TestWorld&, Alley& a) {
       // The copy is a label of its own, tied to no object. Writing to it must leave the crate's
       // name alone, which the row's expected results then confirm.
       ObjectLabel copy = a.first->name;
       copy = "Barrel";
       EXPECT_EQ(copy, "Barrel");
     },
     kCrate0,
     kDoor,
     {kCrate0, kCrate2}},
    {"FirstCrateDestroyed",
     [](testsupport::TestWorld& w, Alley& a) {
       // The object must drop out of searches as soon as Destroy is called, before a frame has
       // run. The row's own results repeat the check once the frame is over.
       a.scene.Destroy(a.first);
       EXPECT_EQ(Where(a.scene.Find("Crate")), kCrate2);
       w.Frames(1);
     },
     kCrate2,
     kDoor,
     {kCrate2}},
    {"RenamedWhileBeingDestroyed",
     [](testsupport::TestWorld& w, Alley& a) {
       a.scene.Destroy(a.first);
       a.first->name = "Door";
       w.Frames(1);
     },
     kCrate2,
     kDoor,
     {kCrate2}},
    {"FirstCrateDeactivated",
     [](testsupport::TestWorld&, Alley& a) { a.first->SetActive(false); },
     kCrate2,
     kDoor,
     {kCrate2}},
    {"FirstCrateMovedAwayAndBackComesLast",
     [](testsupport::TestWorld& w, Alley& a) {
       Scene& kept = w.engine().persistentScene();
       // From here the object must answer in the persistent scene alone. The rename is made while
       // it is there, to show that the new scene sees the change and the old one does not.
       a.scene.MoveTo(a.first, kept);
       EXPECT_EQ(Where(kept.Find("Crate")), kCrate0);
       a.first->name = "Barrel";
       EXPECT_EQ(Where(kept.Find("Barrel")), "Barrel@0.000000");
       EXPECT_EQ(a.scene.Find("Barrel"), nullptr);
       a.first->name = "Crate";
       // Coming back does not restore the old place: the object joins the end of the scene's
       // order, so the crate at 2 is found first and the list reads 2, then 0.
       kept.MoveTo(a.first, a.scene);
       EXPECT_EQ(kept.Find("Crate"), nullptr);
     },
     kCrate2,
     kDoor,
     {kCrate2, kCrate0}},
};

// The row names become parts of test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, LabelSearch, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

}  // namespace
