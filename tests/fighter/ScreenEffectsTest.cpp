// The power-up as the screen shows it (the vignette, the camera) and as the trace tells it,
// and the blink-and-vanish of what is spent in the fight.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "FighterArena.h"
#include "arena/BreakableObj.h"
#include "camera/CamFollow.h"
#include "camera/ColorEffectScript.h"
#include "camera/Flicker.h"
#include "camera/ImageEffectt.h"
#include "fighter/AttackO.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "match/PowerUpScript.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "player/PlayerControl.h"
#include "support/CaseName.h"

using game::AnimStates;
using game::CharacterControl;
using platform::Trace;

namespace {

// Watches the player's power-up through the arena's effects, camera and bar. The helpers look
// their objects up on each call, so they show the current frame's values.
class ScreenEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = arena.Player();
    arena.Frames(10);
  }
  // The key is down for exactly one frame. The release is set without running another, so it takes
  // effect with the next frame the test runs.
  void PressPowerUpKey() {
    arena.world.engine().input().SetKey("test", platform::KeyCode::P, true);
    arena.Frames(1);
    arena.world.engine().input().SetKey("test", platform::KeyCode::P, false);
  }
  bool PoweredUp() const { return player->GetComponent<game::PlayerControl>()->_poweredUp; }
  platform::GameObject& Vignette() const { return *arena.effects->_effectVignette; }
  float Opacity() const { return arena.effects->_canvasGroup->alpha; }
  game::ImageEffectt& Pulse() const { return *arena.effects->_imageEffectt; }
  // A blow the player takes from the front.
  void BlowOnPlayer() {
    player->_attackDirection = -player->_direction;
    game::AttackO blow;
    blow.Attack._animation.path = "Fighter/Jab";
    blow._attackType = game::AttackType::BoddyAttack;
    player->MakeReaction(blow, 2.0f, nullptr, false, true);
  }

  fightertest::FighterArena arena;
  CharacterControl* player = nullptr;
};

}  // namespace

TEST_F(ScreenEffectsTest, APowerUpStartsFadesTheVignetteInDrainsAndEndsTraced) {
  game::CamFollow& cam = *arena.manager->_camFollow;
  ASSERT_FALSE(Vignette().activeSelf());
  arena.bar->SetPowerUpBarValue(0.2f);  // drains in 5 s
  PressPowerUpKey();
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::POWERINGUP; }, 30));
  // Taken on the frame the state is first seen, so the drain time further down is measured from
  // the start of the power-up and not from the key press.
  const float start = platform::Time::time();
  const auto starts = Trace::Events(game::trace::kPowerUp);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["what"], "start");
  // The tolerance allows for a few frames of drain, as the bar loses 0.04 a second.
  EXPECT_NEAR(starts[0]["bar"].get<float>(), 0.2f, 0.01f);
  EXPECT_FLOAT_EQ(cam._distanceToTargetT, 14.0f);
  EXPECT_FLOAT_EQ(cam._heightOffsetT, 3.0f);

  // The vignette fades in over half a second, pulsing in the power-up colours.
  EXPECT_TRUE(Vignette().activeSelf());
  // Halfway through the half-second fade the opacity should be near 0.5; the wide bounds only rule
  // out a jump straight to full or a fade that has not begun.
  arena.Seconds(0.25f);
  EXPECT_GT(Opacity(), 0.3f);
  EXPECT_LT(Opacity(), 0.7f);
  // Brings the total to 0.6 s, just past the end of the fade.
  arena.Seconds(0.35f);
  EXPECT_FLOAT_EQ(Opacity(), 1.0f);
  EXPECT_FLOAT_EQ(Pulse()._effectSpeed, 1.6f);
  const platform::Color shown = Vignette().GetComponent<platform::Image>()->color;
  // Both sides use the same moment: no frame runs between reading the colour and evaluating the
  // gradient, so the pulse can be compared exactly.
  EXPECT_EQ(shown, arena.effects->_powerUp.Evaluate(Pulse().PulseAt(platform::Time::time())));

  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 180));
  arena.Frames(10);
  EXPECT_FLOAT_EQ(cam._distanceToTargetT, cam._distanceToTarget) << "the camera returns after the animation";
  // The animation and the power-up end separately: the fighter is idle again while the bar is
  // still draining.
  EXPECT_TRUE(PoweredUp());

  ASSERT_TRUE(arena.RunUntil([&] { return !PoweredUp(); }, 400));
  EXPECT_NEAR(platform::Time::time() - start, 5.0f, 0.1f) << "0.2 of the bar at 0.04 a second";
  const auto events = Trace::Events(game::trace::kPowerUp);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["what"], "end");
  EXPECT_FLOAT_EQ(events[1]["bar"].get<float>(), 0.0f);
  // The vignette takes time to fade out after the power-up ends, so switching it off at once would
  // be a different behaviour from the one checked here.
  arena.Seconds(0.6f);
  EXPECT_FALSE(Vignette().activeSelf()) << "faded out and switched off";
  EXPECT_FLOAT_EQ(Opacity(), 0.0f);
}

TEST_F(ScreenEffectsTest, OnASpecialBossLevelThePowerUpOnlyChangesTheVignettesColours) {
  arena.effects->SpecialBossEffect();  // as the match does at the set-up of such a level
  EXPECT_TRUE(Vignette().activeSelf());
  EXPECT_FLOAT_EQ(Opacity(), 1.0f);
  EXPECT_FLOAT_EQ(Pulse()._effectSpeed, 1.0f);

  // A full bar lasts 25 s at 0.04 a second, so it cannot run out during this test and the blow is
  // what ends the power-up.
  arena.bar->SetPowerUpBarValue(1.0f);
  PressPowerUpKey();
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::POWERINGUP; }, 30));
  // Checks each frame, because a fade that restarted from zero and finished would be missed by a
  // single look at the end.
  for (int frame = 0; frame < 40; ++frame) {
    ASSERT_FLOAT_EQ(Opacity(), 1.0f) << "no fade-in, frame " << frame;
    arena.Frames(1);
  }
  EXPECT_FLOAT_EQ(Pulse()._effectSpeed, 1.6f);
  // Gradients are compared at their midpoint, which is enough to tell which of the two is in use.
  EXPECT_EQ(Pulse().ColorTransition.Evaluate(0.5f), arena.effects->_powerUp.Evaluate(0.5f));

  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 180));
  arena.Seconds(2.1f);  // past the start's window of invulnerability
  BlowOnPlayer();       // a blow ends the power-up
  ASSERT_FALSE(PoweredUp());
  // Longer than the half-second fade, so a vignette that wrongly faded out would be gone by now.
  arena.Seconds(1.0f);
  EXPECT_TRUE(Vignette().activeSelf()) << "the boss look stays";
  EXPECT_FLOAT_EQ(Opacity(), 1.0f);
  EXPECT_FLOAT_EQ(Pulse()._effectSpeed, 1.0f);
  EXPECT_EQ(Pulse().ColorTransition.Evaluate(0.5f), arena.effects->_specialBoss.Evaluate(0.5f));
}

namespace {

// Something spent in the fight: what starts its blinking, the object that blinks and the
// object that is gone at the end.
struct VanishCase {
  const char* name;
  float delay;  // seconds shown before the blinking starts
  // Must fill both pointers. A failed ASSERT in here leaves only this function, with at least one
  // pointer still null, and the test stops on that.
  std::function<void(fightertest::FighterArena&, platform::GameObject*& blinking, platform::GameObject*& gone)> start;
};

// The damage exceeds the enemy's health by 10, so one blow kills whatever the health is. The
// fighter's own object is the one that vanishes, while its first GFX entry does the blinking.
void KillEnemy(fightertest::FighterArena& arena, platform::GameObject*& blinking, platform::GameObject*& gone) {
  CharacterControl* enemy = arena.Enemy();
  arena.Frames(5);
  arena.manager->_allEnemieCount = arena.manager->_currentEnemieCount = 2;
  enemy->_attackDirection = -enemy->_direction;
  game::AttackO blow;
  blow.Attack._animation.path = "Fighter/Jab";
  blow._attackType = game::AttackType::BoddyAttack;
  enemy->MakeReaction(blow, enemy->_currentHealth + 10.0f, nullptr, false, true);
  ASSERT_TRUE(enemy->IsDeath());
  gone = enemy->gameObject();
  blinking = gone->GetComponent<game::Flicker>()->GFX.at(0);
}

void BreakCrate(fightertest::FighterArena& arena, platform::GameObject*& blinking, platform::GameObject*& gone) {
  auto* crate = platform::Resources::Spawn("Breakables/WoodenCrate", {0.0f, 0.0f, 2.0f}, platform::Identity())
                    ->GetComponent<game::BreakableObj>();
  arena.Frames(2);
  crate->Breake(1);
  // What vanishes is the debris object that breaking the crate switches on, not the crate itself.
  gone = crate->_breakeGfx;
  ASSERT_TRUE(gone->activeSelf());
  blinking = gone->GetComponent<game::Flicker>()->GFX.at(0);
}

class VanishTest : public ::testing::TestWithParam<VanishCase> {};

}  // namespace

TEST_P(VanishTest, ItShowsThenBlinksFasterThenIsGone) {
  const VanishCase& c = GetParam();
  fightertest::FighterArena arena;
  arena.Player();
  arena.Frames(5);
  platform::GameObject* blinking = nullptr;
  platform::GameObject* gone = nullptr;
  c.start(arena, blinking, gone);
  ASSERT_TRUE(blinking && gone);
  const float start = platform::Time::time();
  // -1 means not seen yet. If the object is never hidden or never goes, the value stays negative
  // and the checks after the loop fail.
  float firstHidden = -1.0f, goneAt = -1.0f;
  int toggles = 0;
  bool shown = blinking->activeSelf();
  while (goneAt < 0.0f && platform::Time::time() - start < 6.0f) {
    arena.Frames(1);
    const float t = platform::Time::time() - start;
    // Tested before the blinking, so the final switch-off is not counted as one more toggle.
    if (!gone->activeSelf()) {
      goneAt = t;
      break;
    }
    if (blinking->activeSelf() != shown) {
      shown = !shown;
      ++toggles;
      if (!shown && firstHidden < 0.0f) firstHidden = t;
    }
  }
  EXPECT_GE(firstHidden, c.delay - 0.05f) << "shown whole for the delay";
  EXPECT_LT(firstHidden, c.delay + 0.3f);
  // Eight toggles are four rounds of hiding and showing again.
  EXPECT_GE(toggles, 8) << "it blinks";
  // The blinking time comes from the object's own Flicker, so only the delay is fixed in the
  // table.
  EXPECT_NEAR(goneAt, c.delay + gone->GetComponent<game::Flicker>()->Duration, 0.1f);
  arena.Seconds(2.0f);
  EXPECT_FALSE(gone->activeSelf()) << "nothing brings it back";
}

// The delays must match the game: a dead fighter is shown for 1.5 s before it blinks, debris for 1
// s.
INSTANTIATE_TEST_SUITE_P(Spent, VanishTest,
                         ::testing::Values(VanishCase{"DeadFighter", 1.5f, KillEnemy},
                                           VanishCase{"Debris", 1.0f, BreakCrate}),
                         testsupport::ByName());
