// The back key's quit offer (template "UI/ExitGame"): it pauses while shown, gives back the
// time scale it found, and its buttons quit or close it.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"
#include "scenes/GameSetup.h"
#include "services/ExitGameScr.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

namespace {

class ExitOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SetUpGame(world.engine());
    platform::Resources& r = world.engine().resources();
    offer = r.Instantiate(r.LoadTemplate("UI/ExitGame"), world.scene())->GetComponent<game::ExitGameScr>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use `offer` and
    // its menu without checking them again.
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->_menu, nullptr);
    world.Frames(1);
  }
  // Press and release each get their own frame, so a second call counts as a new press and not as
  // a key still held.
  void PressBack() {
    world.engine().input().SetKey("test", platform::KeyCode::Escape, true);
    world.Frames(1);
    world.engine().input().SetKey("test", platform::KeyCode::Escape, false);
    world.Frames(1);
  }
  bool Shown() const { return offer->_menu->activeInHierarchy(); }
  float TimeScale() { return world.engine().time().timeScale; }
  testsupport::TestWorld world;
  game::ExitGameScr* offer = nullptr;
};

TEST_F(ExitOffer, StartsHidden) { EXPECT_FALSE(Shown()); }

struct ScaleCase {
  std::string name;
  float before;
};

// In the "already paused" case the scale is 0 before, during and after, so only the panel's
// visibility tells the two presses apart.
class BackTwice : public ExitOffer, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(BackTwice, PausesWhileShownAndRestoresTheScaleFoundAtTheFirstPress) {
  world.engine().time().timeScale = GetParam().before;
  PressBack();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(TimeScale(), 0.0f);
  PressBack();
  EXPECT_FALSE(Shown());
  // An exact comparison, even for 0.3: the scale must be the very value found, not a recomputed
  // one or a plain 1.
  EXPECT_EQ(TimeScale(), GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(ExitOffer, BackTwice,
                         ::testing::Values(ScaleCase{"running", 1.0f}, ScaleCase{"already paused", 0.0f},
                                           ScaleCase{"in slow motion", 0.3f}),
                         testsupport::ByName());

TEST_F(ExitOffer, TheStayButtonClosesItAndTheQuitButtonQuits) {
  PressBack();
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(platform::UiEvents::Click(world.scene().Find("ExitStayButton")));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(world.engine().quitRequested());

  // The offer must open again after the stay button closed it. Quitting only raises a request on
  // the engine, so the test lives on to read it.
  PressBack();
  EXPECT_TRUE(platform::UiEvents::Click(world.scene().Find("ExitQuitButton")));
  EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(ExitOffer, WhereTheBackKeyHasAnotherUseItLeavesThePanelAlone) {
  offer->_backKey = false;
  PressBack();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TimeScale(), 1.0f);
  // The flag blocks only the key; a direct call still opens the panel.
  offer->OpenCloseMenu();
  EXPECT_TRUE(Shown());
}

}  // namespace
