// Leaving a fight: in a level the back key pauses (the quit offer stays shut), the pause
// menu's menu button opens the main menu once it exists, and its quit button the quit offer.
#include <gtest/gtest.h>

#include <string>

#include "meta/GlobalVariables.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"
#include "scenes/GameSetup.h"
#include "support/TestWorld.h"

namespace {

// The one object it creates lets a test tell that this builder ran, beyond the scene's name having
// become "Menu".
void BuildStandInMenu(platform::Scene& scene) { scene.CreateGameObject("StandInMenu"); }

class BackToMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SetUpGame(world.engine());
    world.engine().scenes().Register("Menu", BuildStandInMenu);
    // The level number is a global, so it is set before the "Level" scene loads, and TearDown puts
    // it back to 0 to keep it from leaking into later tests in the same process.
    game::GlobalVariables::_level = 1;
    world.engine().scenes().LoadScene("Level");
    world.Frames(30);
  }
  void TearDown() override { game::GlobalVariables::_level = 0; }
  // Holds the key for one frame and releases it for another, so a second call counts as a new
  // press rather than a key still held down.
  void PressBack() {
    world.engine().input().SetKey("test", platform::KeyCode::Escape, true);
    world.Frames(1);
    world.engine().input().SetKey("test", platform::KeyCode::Escape, false);
    world.Frames(1);
  }
  // A missing object counts as inactive, just like one that is inactive in the hierarchy.
  bool Active(const std::string& name) {
    platform::GameObject* o = world.scene().Find(name);
    return o && o->activeInHierarchy();
  }
  testsupport::TestWorld world;
};

TEST_F(BackToMenu, TheBackKeyPausesTheFightAndLeavesTheQuitOfferShut) {
  PressBack();
  EXPECT_TRUE(Active("Pause"));
  EXPECT_FALSE(Active("ExitPanel"));
  EXPECT_EQ(world.engine().time().timeScale, 0.0f);
}

TEST_F(BackToMenu, ThePauseMenusMenuButtonOpensTheMainMenu) {
  PressBack();
  ASSERT_TRUE(Active("Pause"));
  ASSERT_TRUE(platform::UiEvents::Click(world.scene().Find("PauseMenuButton")));
  // Stops at the first frame that shows the new scene; if it never comes, the loop gives up after
  // 120 frames and the check below fails instead of hanging.
  for (int i = 0; i < 120 && world.scene().name() != "Menu"; ++i) world.Frames(1);
  EXPECT_EQ(world.scene().name(), "Menu");
  EXPECT_NE(platform::Objects::Find("StandInMenu"), nullptr);
}

TEST_F(BackToMenu, ThePauseMenuOffersToQuitAndStayingKeepsTheFightPaused) {
  PressBack();
  ASSERT_TRUE(platform::UiEvents::Click(world.scene().Find("PauseQuitButton")));
  world.Frames(1);
  EXPECT_TRUE(Active("ExitPanel"));
  ASSERT_TRUE(platform::UiEvents::Click(world.scene().Find("ExitStayButton")));
  world.Frames(1);
  EXPECT_FALSE(Active("ExitPanel"));
  EXPECT_TRUE(Active("Pause"));
  EXPECT_EQ(world.engine().time().timeScale, 0.0f);
  // With the quit offer closed, back acts on the pause menu again and lifts the pause, taking the
  // time scale from 0 to 1.
  PressBack();
  EXPECT_FALSE(Active("Pause"));
  EXPECT_EQ(world.engine().time().timeScale, 1.0f);
}

}  // namespace
