/*
 * Checks how a fighter moves: walking, turning, jumping, falling off an edge, being knocked down
 * or pushed, and being kept inside the stage. Some tests call a movement method and read the
 * result at once, without running a frame. The others step the arena until the fighter reaches a
 * state, with a frame limit so that a fighter who gets stuck fails the test instead of hanging it.
 * The fixture lets the player settle first, so that its resting height can serve as ground level.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FighterArena.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/PlayerControl.h"

using game::AnimStates;
using game::CharacterControl;
using platform::Vec3;

namespace {

class LocomotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = arena.Player();
    arena.Frames(20);  // settle on the ground
  }
  Vec3 Position() const { return player->_myTransform->position(); }
  fightertest::FighterArena arena;
  CharacterControl* player = nullptr;
};

}  // namespace

TEST_F(LocomotionTest, DepthInputWalksTowardsSmallerXAndSideInputAlongZ) {
  const Vec3 start = Position();
  // Input and world axes differ: +1 in the input's x moves the fighter towards -x. The step is
  // speed times frame time, so a speed of 3 at 60 frames per second gives 0.05.
  player->Movement(Vec3(1, 0, 0));
  EXPECT_LT(Position().x, start.x);
  const float step = start.x - Position().x;
  EXPECT_NEAR(step, player->_speed * platform::Time::deltaTime(), 1e-4f);
  player->Movement(Vec3(0, 0, 1));
  EXPECT_GT(Position().z, start.z);
}

TEST_F(LocomotionTest, WalkingIsRefusedWhileHit) {
  player->_state = AnimStates::HIT;
  const Vec3 start = Position();
  player->Movement(Vec3(0, 0, 1));
  // Compared exactly, because a refused movement must not touch the position at all.
  EXPECT_EQ(Position(), start);
}

TEST_F(LocomotionTest, TurningBlendsTheModelTowardsTheFacing) {
  player->_direction = -1;
  player->LookatDirection();
  // The share of the turn made in one call, capped at 1 so that a long frame cannot overshoot. A
  // speed of 6 at 60 frames per second gives 0.1, or 18 of the 180 degrees.
  const float t = std::clamp(player->_rotSpeed * platform::Time::deltaTime(), 0.0f, 1.0f);
  EXPECT_NEAR(player->_rot, 180.0f * t, 1e-3f);
  for (int i = 0; i < 120; ++i) player->LookatDirection();
  EXPECT_NEAR(player->_rot, 180.0f, 0.5f);
  EXPECT_LT(player->_animatorTransform->forward().z, -0.99f);  // the model faces -z
}

TEST_F(LocomotionTest, AJumpRisesAboutOneFighterHeightAndLandsBackInIdle) {
  const float ground = Position().y;
  player->Jump();
  // The state may change a few frames after the call, so it is awaited rather than checked
  // directly.
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::JUMP; }, 5));
  EXPECT_EQ(arena.SoundsNamed("Jump"), 1);
  float top = ground;
  // The condition also records the highest point as it is evaluated, so one run yields both the
  // landing and the height of the jump.
  const bool landed = arena.RunUntil(
      [&] {
        top = std::max(top, Position().y);
        return player->_state == AnimStates::IDLE;
      },
      240);
  ASSERT_TRUE(landed);
  EXPECT_GT(top - ground, 1.2f);
  EXPECT_LT(top - ground, 2.6f);
  EXPECT_GE(arena.SoundsNamed("Land"), 1);
  EXPECT_NEAR(Position().y, ground, 0.05f);
}

TEST_F(LocomotionTest, AFemaleFighterJumpsWithHerOwnVoice) {
  // Uses an arena of its own with Mia as the player; the sounds are counted there and not in the
  // fixture's arena.
  fightertest::FighterArena other;
  CharacterControl* mia = other.Player("Fighters/Player/Mia");
  other.Frames(20);
  mia->Jump();
  ASSERT_TRUE(other.RunUntil([&] { return mia->_state == AnimStates::JUMP; }, 5));
  // The voice is chosen by putting the female prefix before the sound's name, "F" and "Jump", and
  // it replaces the plain sound instead of playing with it.
  EXPECT_EQ(other.SoundsNamed("FJump"), 1);
  EXPECT_EQ(other.SoundsNamed("Jump"), 0);
}

TEST_F(LocomotionTest, WalkingOffAnEdgeFallsThroughTheAirAndLands) {
  // A ledge 2 units up that ends at z = 3; the floor of the arena lies below it.
  arena.Ground(Vec3(0, 1.5f, -2), Vec3(4, 1, 10));
  // The ledge's top is at 1.5 + 0.5 = 2, so the fighter starts just above it, half a unit before
  // the edge at z = 3.
  player->_myTransform->SetPosition(Vec3(0, 2.05f, 2.5f));
  arena.Frames(20);
  ASSERT_EQ(player->_state, AnimStates::IDLE);
  // The fighter starts in IDLE, so without this flag the condition would hold before it had left
  // the ledge.
  bool wasInAir = false;
  const bool down = arena.RunUntil(
      [&] {
        player->Movement(Vec3(0, 0, 1));
        wasInAir = wasInAir || player->_state == AnimStates::AIR;
        return wasInAir && player->_state == AnimStates::IDLE;
      },
      240);
  EXPECT_TRUE(wasInAir);
  EXPECT_TRUE(down);
  EXPECT_LT(Position().y, 0.1f);
}

TEST_F(LocomotionTest, AKnockDownFliesAFewMetresLiesAndGetsUp) {
  player->_attackDirection = 1;  // struck by someone facing +z
  game::AttackO blow;
  blow.Attack._animation.path = "Fighter/Uppercut";
  blow._knockDown = true;
  blow._attackType = game::AttackType::BoddyAttack;
  player->_currentHealth = player->_maximumHealth = 100.0f;
  const float startZ = Position().z;
  player->MakeReaction(blow, 1.0f, nullptr, false, true);
  EXPECT_EQ(player->_state, AnimStates::KNOCKINGDOWN);
  EXPECT_EQ(player->_direction, -1);  // it faces its attacker
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::KNOCKDOWN; }, 240));
  // Positive when the fighter flew the way its attacker faces, so the lower bound checks the
  // direction as well.
  const float flown = Position().z - startZ;
  EXPECT_GT(flown, 1.5f);
  EXPECT_LT(flown, 7.0f);
  // The stand-up timer is set on lying down, and the checks bracket it: still lying 0.05 s before
  // the end, getting up 0.05 s after.
  EXPECT_TRUE(player->IsInvoking(CharacterControl::kStandUp));
  arena.Seconds(player->_standUpTime - 0.05f);
  EXPECT_EQ(player->_state, AnimStates::KNOCKDOWN);
  arena.Seconds(0.1f);
  EXPECT_EQ(player->_state, AnimStates::STANDINGUP);
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 120));
}

TEST_F(LocomotionTest, LyingDownASecondTimeDoesNothing) {
  player->_state = AnimStates::KNOCKINGDOWN;
  player->KnockDown();
  // Counted after the first call, so a sound made by that one does not matter and any further
  // sound comes from the second.
  const int drops = arena.SoundsNamed("Drop");
  player->KnockDown();
  EXPECT_EQ(arena.SoundsNamed("Drop"), drops);
}

TEST_F(LocomotionTest, StandUpDuringTheFlightDoesNothingAndIsNotRescheduled) {
  player->_state = AnimStates::KNOCKINGDOWN;
  player->StandUp();
  EXPECT_EQ(player->_state, AnimStates::KNOCKINGDOWN);
  // The refused call must not leave a retry behind, which could later raise the fighter at the
  // wrong moment.
  EXPECT_FALSE(player->IsInvoking(CharacterControl::kStandUp));
}

TEST_F(LocomotionTest, APushCancelsThePreviousVelocity) {
  player->Jump();
  // Six frames in, the fighter is still rising, so there is an upward speed for the push to
  // cancel.
  arena.Frames(6);
  player->_attackDirection = -1;
  player->AddForce(platform::Vec2(1.0f, 0.0f));
  arena.Frames(2);
  const Vec3 before = Position();
  arena.Frames(1);
  const Vec3 after = Position();
  EXPECT_LT(after.z, before.z);          // pushed along the attacker's facing
  EXPECT_LE(after.y, before.y + 1e-3f);  // the jump's rise is gone
}

TEST_F(LocomotionTest, StageClampHoldsThePlayerOnTheBoundsAndEnemiesOneUnitInside) {
  CharacterControl* enemy = arena.Enemy("Fighters/Enemy/Thug", Vec3(0, 0, 5));
  enemy->_stayInStage = true;
  game::GamePlayManager& m = *arena.manager;
  // Left and right limit z, while up and down limit x.
  m._left = -3.0f;
  m._right = 3.0f;
  m._up = -1.0f;
  m._down = 1.0f;
  player->_myTransform->SetPosition(Vec3(-4, 0, 8));
  arena.Frames(1);
  EXPECT_FLOAT_EQ(Position().z, 8.0f);  // nothing is clamped before the manager enables it
  m._clampCharacterPositions = true;
  // With these bounds the player goes from z = 8 to 3 and from x = -4 to -1. The enemy stops one
  // unit further in, at 3 - 1 = 2.
  arena.Frames(1);
  EXPECT_FLOAT_EQ(Position().z, 3.0f);
  EXPECT_FLOAT_EQ(Position().x, -1.0f);
  EXPECT_FLOAT_EQ(enemy->_myTransform->position().z, 2.0f);
}

TEST_F(LocomotionTest, AFighterThatMayNotRunIgnoresGroundContacts) {
  player->_dontRun = true;
  player->_state = AnimStates::KNOCKINGDOWN;
  // Raised half a unit so that it drops onto the floor, a contact that would otherwise end the
  // flight in KNOCKDOWN.
  player->_myTransform->SetPosition(Position() + Vec3(0, 0.5f, 0));
  arena.Frames(60);
  EXPECT_EQ(player->_state, AnimStates::KNOCKINGDOWN);
}

TEST_F(LocomotionTest, AFighterDroppedOnAnotherFightersHeadDoesNotStayInTheAir) {
  CharacterControl* enemy = arena.Enemy("Fighters/Enemy/Thug", Vec3(0.0f, 0.0f, 2.0f));
  arena.Frames(20);
  // Straight above the other's head, as after a jump that ends on it.
  player->_myTransform->SetPosition(Vec3(0.0f, 2.3f, 2.0f));
  player->SetState(AnimStates::AIR);
  // Tells the animator the same as the state, that the fighter is off the ground, so the two start
  // out in agreement.
  player->SetAnimBool("Col2Ground", false);
  int framesInAir = 0;
  ASSERT_TRUE(arena.RunUntil(
      [&] {
        if (player->_state == AnimStates::AIR) ++framesInAir;
        return player->_state == AnimStates::IDLE;
      },
      300))
      << "still " << static_cast<int>(player->_state) << " at height " << Position().y;
  // Reaching IDLE in the end is not enough: 90 frames are 1.5 s at 60 frames per second.
  EXPECT_LT(framesInAir, 90);
  EXPECT_EQ(enemy->_state, AnimStates::IDLE);
}
