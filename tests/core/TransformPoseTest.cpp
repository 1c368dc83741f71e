// World poses read, then changed somewhere in the tree, then read again: the second read must
// equal the pose of a tree built afresh with the final local values.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Each case builds a tree, reads some of its poses, applies a change and compares the result with
// a second tree that got the same change without the earlier reads. Both trees live in one scene
// under the same object names, so they are reached only through the pointers kept here. The chain
// root, mid, leaf is what gets compared, while top and other stand apart and serve as new parents.
struct Tree {
  Transform* top = nullptr;
  Transform* root = nullptr;
  Transform* mid = nullptr;
  Transform* leaf = nullptr;
  Transform* other = nullptr;
};

Tree Build(Scene& scene) {
  Tree t;
  t.top = scene.CreateGameObject("Top")->transform();
  t.root = scene.CreateGameObject("Root")->transform();
  t.mid = scene.CreateGameObject("Mid", t.root)->transform();
  t.leaf = scene.CreateGameObject("Leaf", t.mid)->transform();
  t.other = scene.CreateGameObject("Other")->transform();
  // Nearly every part gets an offset or a turn of its own, so a stale or skipped parent shows up
  // in the poses below it. With identity poses many wrong results would still compare equal.
  t.top->SetLocalPosition(Vec3(-3.0f, 0.5f, 2.0f));
  t.top->SetLocalEulerAngles(Vec3(0.0f, 45.0f, 0.0f));
  t.root->SetLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
  t.root->SetLocalEulerAngles(Vec3(0.0f, 30.0f, 0.0f));
  t.mid->SetLocalPosition(Vec3(0.0f, 1.0f, 0.5f));
  t.mid->SetLocalEulerAngles(Vec3(20.0f, 0.0f, 10.0f));
  t.leaf->SetLocalPosition(Vec3(0.3f, 0.0f, 0.7f));
  t.other->SetLocalPosition(Vec3(5.0f, 0.0f, -1.0f));
  t.other->SetLocalEulerAngles(Vec3(0.0f, -60.0f, 0.0f));
  return t;
}

// What a read before the change left behind.
enum class Read { Nothing, Leaf, MidOnly, LeafRotationOnly, LeafPositionOnly };

// The change takes the tree as an argument because it runs twice, once on the tree already read
// and once on the fresh one. It must therefore touch only parts of the tree it is given.
struct PoseCase {
  std::string name;
  Read before;
  std::function<void(Tree&)> change;
};

// gtest finds this by its name and argument types and prints the case name in failures, instead of
// the raw bytes of the struct.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class PoseAfterChange : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseAfterChange, EqualsAFreshTree) {
  testsupport::TestWorld world;
  Tree t = Build(world.scene());
  switch (GetParam().before) {
    case Read::Nothing:
      break;
    case Read::Leaf:
      t.leaf->position();
      t.leaf->rotation();
      break;
    case Read::MidOnly:
      // Three steps leave the parts in different states: the leaf is read, the root moves, then
      // only mid is read again. The leaf's last read is now older than its parent's, and a later
      // move of the root must still reach it.
      t.leaf->position();
      t.root->SetLocalPosition(Vec3(1.0f, 2.5f, 3.0f));
      t.mid->position();
      break;
    case Read::LeafRotationOnly:
      // Position is left unread on purpose, so a change must not rely on both halves of the pose
      // having been read together.
      t.leaf->rotation();
      break;
    case Read::LeafPositionOnly:
      t.leaf->position();
      break;
  }
  GetParam().change(t);

  // The same change on a tree nobody has read yet.
  Tree fresh = Build(world.scene());
  // Read::MidOnly moves the root as part of its preparation, so the fresh tree needs that move
  // too. Otherwise a change that leaves the root's position alone would compare two different
  // trees.
  if (GetParam().before == Read::MidOnly) fresh.root->SetLocalPosition(Vec3(1.0f, 2.5f, 3.0f));
  GetParam().change(fresh);
  for (auto part : {&Tree::root, &Tree::mid, &Tree::leaf}) {
    // The comparison is exact, with no tolerance, since both trees should reach the pose from the
    // same local values.
    EXPECT_EQ((t.*part)->position(), (fresh.*part)->position());
    EXPECT_EQ((t.*part)->rotation(), (fresh.*part)->rotation());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PoseAfterChange,
    ::testing::Values(
        PoseCase{"RootMoved", Read::Leaf, [](Tree& t) { t.root->SetLocalPosition(Vec3(4.0f, 0.0f, 0.0f)); }},
        PoseCase{"MidTurned", Read::Leaf, [](Tree& t) { t.mid->SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f)); }},
        PoseCase{"MidScaled", Read::Leaf, [](Tree& t) { t.mid->SetLocalScale(Vec3(2.0f, 1.0f, 0.5f)); }},
        PoseCase{"LeafMovedInWorld", Read::Leaf, [](Tree& t) { t.leaf->SetPosition(Vec3(0.0f, 0.0f, 9.0f)); }},
        PoseCase{"LeafGivenAnotherParent", Read::Leaf, [](Tree& t) { t.leaf->SetParent(t.other, false); }},
        PoseCase{"MidLeftItsParent", Read::Leaf, [](Tree& t) { t.mid->SetParent(nullptr, false); }},
        PoseCase{"RootPutUnderAnother", Read::Leaf, [](Tree& t) { t.root->SetParent(t.top, false); }},
        PoseCase{"RootMovedAfterOnlyTheMiddleWasRead", Read::MidOnly,
                 [](Tree& t) { t.root->SetLocalPosition(Vec3(-2.0f, 0.0f, 1.0f)); }},
        PoseCase{"RootTurnedAfterOnlyTheLeafsRotationWasRead", Read::LeafRotationOnly,
                 [](Tree& t) { t.root->SetLocalEulerAngles(Vec3(0.0f, -15.0f, 5.0f)); }},
        PoseCase{"RootMovedAfterOnlyTheLeafsPositionWasRead", Read::LeafPositionOnly,
                 [](Tree& t) { t.root->SetLocalPosition(Vec3(-2.0f, 0.0f, 1.0f)); }},
        PoseCase{"MidTurnedAfterOnlyTheLeafsPositionWasRead", Read::LeafPositionOnly,
                 [](Tree& t) { t.mid->SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f)); }},
        PoseCase{"MovedTwice", Read::Leaf,
                 [](Tree& t) {
                   t.root->SetLocalPosition(Vec3(4.0f, 0.0f, 0.0f));
                   // This read falls between the two moves, so the second move has to invalidate
                   // poses that were read after the first.
                   t.leaf->position();
                   t.mid->SetLocalPosition(Vec3(0.0f, 3.0f, 0.0f));
                 }}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

}  // namespace
