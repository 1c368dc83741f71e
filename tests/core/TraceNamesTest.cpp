// Trace names: unique per scene, so a fight that starts again calls its player "Player" again,
// and an object that is gone lends its name to nothing that comes after it.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

void BuildFight(Scene& s) {
  s.CreateGameObject("Player");
  s.CreateGameObject("Enemy");
  s.CreateGameObject("Enemy");
}

std::vector<std::string> NamesOf(Scene& s) {
  std::vector<std::string> names;
  for (const auto& o : s.objects()) names.push_back(Trace::NameOf(o.get()));
  return names;
}

}  // namespace

TEST(TraceNames, ASceneLoadedAgainNamesItsObjectsAfresh) {
  testsupport::TestWorld world;
  SceneManager& scenes = world.engine().scenes();
  scenes.Register("Fight", BuildFight);
  scenes.LoadScene("Fight");
  const std::vector<std::string> first = NamesOf(world.scene());
  EXPECT_EQ(first, (std::vector<std::string>{"Player", "Enemy", "Enemy#2"}));
  scenes.LoadScene("Fight");
  EXPECT_EQ(NamesOf(world.scene()), first);
}

TEST(TraceNames, AnObjectThatIsGoneLendsItsNameToNoLaterObject) {
  testsupport::TestWorld world;
  Scene& scene = world.scene();
  for (int i = 0; i < 50; ++i) {
    GameObject* box = scene.CreateGameObject("Box");
    EXPECT_EQ(Trace::NameOf(box), i == 0 ? "Box" : "Box#" + std::to_string(i + 1));
    scene.Destroy(box);
    world.Frames(1);
    // Whatever address the allocator hands out next, a new fighter is named as itself.
    GameObject* fighter = scene.CreateGameObject("Fighter" + std::to_string(i));
    EXPECT_EQ(Trace::NameOf(fighter), "Fighter" + std::to_string(i));
    scene.Destroy(fighter);
    world.Frames(1);
  }
}
