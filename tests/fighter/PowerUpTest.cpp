/*
 * Checks how a player's power-up starts, what it changes and how it ends. It is started in three
 * ways: through the animation's state hook, by calling the start method, or with the key, which
 * also needs something in the bar. While it lasts, the speed multiplier, hand effects and music
 * change together, and the tests check that they are restored when a blow, an emptied bar or a
 * drained bar ends it.
 */
#include <gtest/gtest.h>

#include "FighterArena.h"
#include "audio/GiveMeTheMusic.h"
#include "camera/CamFollow.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "match/PowerUpScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "player/PlayerControl.h"

using game::AnimStates;
using game::CharacterControl;

namespace {

class PowerUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = arena.Player();
    arena.Frames(10);
  }
  // The power-up key, down for one frame.
  void PressPowerUpKey() {
    // The release is set after the frame has run, so exactly one frame sees the key held and the
    // next one sees it up.
    arena.world.engine().input().SetKey("test", platform::KeyCode::P, true);
    arena.Frames(1);
    arena.world.engine().input().SetKey("test", platform::KeyCode::P, false);
  }
  bool PoweredUp() const { return player->GetComponent<game::PlayerControl>()->_poweredUp; }
  const std::string& Music() const { return arena.manager->_giveMeTheMusic->_current; }

  fightertest::FighterArena arena;
  CharacterControl* player = nullptr;
};

}  // namespace

TEST_F(PowerUpTest, ThePowerUpAnimationPowersTheFighterUpAndReturnsToIdle) {
  game::CamFollow& cam = *arena.manager->_camFollow;
  // Set by hand because triggering the animation directly bypasses the key and the bar.
  player->GetComponent<game::PlayerControl>()->_poweredUp = true;
  player->SetAnimTrigger("PowerUp");
  arena.Frames(1);  // the animator enters its power-up state; its hook starts the power-up
  EXPECT_EQ(player->_state, AnimStates::POWERINGUP);
  EXPECT_FLOAT_EQ(player->_powerUpSpeedMultiplyer, 1.2f);
  // The same multiplier scales the idle animation here and the walking speed at the end of the
  // test.
  EXPECT_FLOAT_EQ(player->_animator->GetFloat("IdleSpeed"), player->_idle._animationSpeed * 1.2f);
  EXPECT_TRUE(player->powerUpEffectLeft->activeSelf());
  EXPECT_TRUE(player->powerUpEffectRight->activeSelf());
  EXPECT_FLOAT_EQ(cam._distanceToTargetT, 14.0f);
  EXPECT_EQ(arena.SoundsNamed("PowerUp"), 1);
  EXPECT_EQ(arena.manager->_giveMeTheMusic->_current, "PowerUp");

  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 180));
  arena.Frames(10);  // the state's exit hook runs when the blend into idle ends
  EXPECT_FLOAT_EQ(cam._distanceToTargetT, cam._distanceToTarget);  // the camera comes back at the end
  EXPECT_FLOAT_EQ(player->_powerUpSpeedMultiplyer, 1.2f);          // still powered up

  const float start = player->_myTransform->position().z;
  player->Movement(platform::Vec3(0, 0, 1));
  // A speed of 3 gives 3 * 1.2 / 60 = 0.06 a frame instead of 0.05.
  EXPECT_NEAR(player->_myTransform->position().z - start, player->_speed * 1.2f / 60.0f, 1e-4f);
}

TEST_F(PowerUpTest, ABlowTakenWhilePoweredUpEndsThePowerUp) {
  player->GetComponent<game::PlayerControl>()->_poweredUp = true;
  player->PowerUpStart();
  arena.bar->_powerUpBarFill = 1.0f;
  // The attacker faces the opposite way, so the blow comes from the front.
  player->_attackDirection = -player->_direction;
  game::AttackO blow;
  blow.Attack._animation.path = "Fighter/Jab";
  blow._attackType = game::AttackType::BoddyAttack;
  player->MakeReaction(blow, 2.0f, nullptr, false, true);
  EXPECT_FALSE(player->GetComponent<game::PlayerControl>()->_poweredUp);
  EXPECT_FLOAT_EQ(player->_powerUpSpeedMultiplyer, 1.0f);
  EXPECT_FALSE(player->powerUpEffectLeft->activeSelf());
  // The blow costs 0.3 of the bar, which leaves 0.7 of a full one. The power-up therefore ends
  // because of the hit and not because the bar ran out.
  EXPECT_NEAR(arena.bar->_powerUpBarFill, 0.7f, 1e-5f);
  EXPECT_EQ(arena.manager->_giveMeTheMusic->_current, "Game");
}

TEST_F(PowerUpTest, AStartWithAnEmptyBarIsRefusedByKeyAndByTheAutomaticMode) {
  // The rest of the test means nothing unless the bar really starts empty.
  ASSERT_FLOAT_EQ(arena.bar->_powerUpBarFill, 0.0f);
  PressPowerUpKey();
  // A long wait, so that a start that is merely delayed would show up as well.
  arena.Seconds(3.0f);
  EXPECT_FALSE(PoweredUp()) << "by the key";
  EXPECT_FLOAT_EQ(player->_powerUpSpeedMultiplyer, 1.0f) << "by the key";

  arena.bar->isPowerUpActive = true;
  arena.bar->SetPowerUpBarValue(-0.3f);  // any change asks for the power-up in this mode
  arena.Seconds(3.0f);
  EXPECT_FALSE(PoweredUp()) << "by the automatic mode";
  // The request itself must be dropped too, or it would still be pending when the bar next fills.
  EXPECT_FALSE(player->GetComponent<game::PlayerControl>()->_powerUpCharacter);
  EXPECT_FLOAT_EQ(player->_powerUpSpeedMultiplyer, 1.0f) << "by the automatic mode";
}

TEST_F(PowerUpTest, AnAutomaticPowerUpEndsWhenABlowEmptiesTheBar) {
  arena.bar->isPowerUpActive = true;
  // Enough for the key to be accepted, but less than the 0.3 taken away below.
  arena.bar->_powerUpBarFill = 0.2f;
  PressPowerUpKey();
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 180));
  ASSERT_TRUE(PoweredUp());
  arena.bar->SetPowerUpBarValue(-0.3f);  // a blow taken, more than the bar holds
  // The bar stops at zero: 0.2 - 0.3 does not go to -0.1.
  ASSERT_FLOAT_EQ(arena.bar->_powerUpBarFill, 0.0f);
  // The end is not part of the bar's change; it follows within the next frames.
  arena.Frames(2);
  EXPECT_FALSE(PoweredUp());
  EXPECT_FLOAT_EQ(player->_powerUpSpeedMultiplyer, 1.0f);
}

TEST_F(PowerUpTest, ThePowerUpMusicLastsAsLongAsThePowerUp) {
  // As in the level scene, the music player asks the match for its level music every frame.
  arena.manager->_giveMeTheMusic->gamePlayManager = arena.manager;
  // That is 0.04 a second, so after the 2 s wait about 0.02 is left and the power-up must still be
  // on.
  arena.bar->_powerUpBarFill = 0.1f;  // drains in 2.5 s
  PressPowerUpKey();
  arena.Seconds(2.0f);
  ASSERT_TRUE(PoweredUp());
  EXPECT_EQ(Music(), "PowerUp");
  ASSERT_TRUE(arena.RunUntil([&] { return !PoweredUp(); }, 120));
  // One more frame lets the music player ask for the level music again after the power-up has
  // ended.
  arena.Frames(1);
  EXPECT_NE(Music(), "PowerUp");
  EXPECT_FLOAT_EQ(player->_powerUpSpeedMultiplyer, 1.0f);
}
