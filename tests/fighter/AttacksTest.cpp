/*
 * Drives a player fighter through punches, kicks and air attacks, and checks which attack is
 * chosen, when it lands and how the combo index moves. A command such as `PunchCombo` records an
 * attack event at once, while the reaction event appears only when the blow connects in a later
 * frame, so the tests step frames between the two checks. They read results from the fighters' own
 * fields and from the trace that the arena keeps in memory. The hit box test stands apart and
 * builds a new arena for each position it probes.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "FighterArena.h"
#include "fighter/CharacterControl.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using game::AnimStates;
using game::CharacterControl;
using platform::Trace;
using platform::Vec3;

namespace {

class AttacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = arena.Player("Fighters/Player/Kenji", Vec3(0, 0, 0));
    enemy = arena.Enemy("Fighters/Enemy/Thug", Vec3(0, 0, 1.0f));
    enemy->_currentHealth = enemy->_maximumHealth = 1000.0f;  // survives every test
    arena.Frames(20);
  }
  // Needs at least one recorded attack, since there is no last element of an empty list. Tests
  // call it after a command that was accepted.
  nlohmann::json LastAttack() const { return Trace::Events(game::trace::kAttack).back(); }
  // Runs until the attack has ended (the fighter is back in IDLE).
  void FinishAttack() {
    // A failed ASSERT here leaves only this helper, and the calling test runs on. The wait also
    // ends at once if the player is already idle, so the attack must have started before the call.
    ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 120));
  }
  // Undoes the push of an earlier blow. Clearing the velocity matters as much as the position, or
  // the enemy would drift off again in the next frames.
  void KeepEnemyInFront() {
    enemy->_myTransform->SetPosition(Vec3(0, 0, 1.0f));
    enemy->_myRigidbody->SetVelocity(Vec3(0));
  }
  fightertest::FighterArena arena;
  CharacterControl* player = nullptr;
  CharacterControl* enemy = nullptr;
};

}  // namespace

TEST_F(AttacksTest, ALandedPunchHitsAtTheClipsImpactAndAdvancesTheCombo) {
  player->PunchCombo();
  EXPECT_EQ(player->_state, AnimStates::ATTACK);
  EXPECT_TRUE(player->_attackLock);
  ASSERT_EQ(arena.Count(game::trace::kAttack), 1);
  EXPECT_EQ(LastAttack()["index"], 0);
  EXPECT_EQ(arena.Count(game::trace::kReaction), 0);  // the blow lands with the clip's Check4Hit event
  FinishAttack();
  ASSERT_EQ(arena.Count(game::trace::kReaction), 1);
  EXPECT_EQ(Trace::Events(game::trace::kReaction)[0]["by"], Trace::NameOf(player->gameObject()));
  EXPECT_LT(enemy->_currentHealth, 1000.0f);
  EXPECT_EQ(player->_comboInd, 1);
  EXPECT_GE(arena.SoundsNamed("NormalHit") + arena.SoundsNamed("HeavyHit"), 1);
}

TEST_F(AttacksTest, ACombosAttacksFollowInOrderWithinOneSet) {
  // With a single set left, the choice of set is certain and the indices 0, 1 and 2 can be checked
  // in turn.
  player->_punches.resize(1);  // Punch1: three attacks
  for (int i = 0; i < 3; ++i) {
    KeepEnemyInFront();
    // Clears whatever state the last blow left. An enemy still knocked down would draw a ground
    // attack instead of the next one in the set.
    enemy->_state = AnimStates::IDLE;
    player->PunchCombo();
    ASSERT_EQ(arena.Count(game::trace::kAttack), i + 1);
    EXPECT_EQ(LastAttack()["set"], "Punch1");
    EXPECT_EQ(LastAttack()["index"], i);
    FinishAttack();
  }
  // Three landed blows bring the index to 3, one past the last attack of the set, so the next
  // command cannot continue it.
  EXPECT_EQ(player->_comboInd, 3);
  KeepEnemyInFront();
  player->PunchCombo();  // past the end of the set: a new set from its first attack
  EXPECT_EQ(LastAttack()["index"], 0);
}

TEST_F(AttacksTest, AMissResetsTheCombo) {
  enemy->_myTransform->SetPosition(Vec3(0, 0, 6));
  // Index 2 is still valid in the three-attack set, so the punch goes out as its last attack. The
  // drop to 0 afterwards therefore comes from the miss, not from running past the end.
  player->_comboInd = 2;
  player->_punches.resize(1);
  player->PunchCombo();
  EXPECT_EQ(LastAttack()["index"], 2);
  FinishAttack();
  EXPECT_EQ(player->_comboInd, 0);
}

TEST_F(AttacksTest, TheComboIsCancelledOneSecondAfterTheLastComboAttack) {
  player->PunchCombo();
  FinishAttack();
  ASSERT_EQ(player->_comboInd, 1);
  // The second is counted from the start of the attack, so the frames already spent in
  // `FinishAttack` are part of it and a shorter wait is enough.
  arena.Seconds(0.7f);
  EXPECT_EQ(player->_comboInd, 0);  // 1.0 s after the attack started
}

TEST_F(AttacksTest, AKickContinuesAPunchComboInAKickSet) {
  player->PunchCombo();
  FinishAttack();
  KeepEnemyInFront();
  player->KickCombo();
  // Punches and kicks share one combo index: the landed punch raised it to 1, so the kick starts
  // at 1 rather than 0.
  EXPECT_EQ(LastAttack()["index"], 1);
  const std::string set = LastAttack()["set"];
  // `rfind` with position 0 can match only at the start of the string, so this tests for the
  // prefix "Kick".
  EXPECT_EQ(set.rfind("Kick", 0), 0u);
}

// Outside test mode a miss sets the index back to 0. Here two misses still move it from 0 to 1 to
// 2.
TEST_F(AttacksTest, TestModeUsesTheLastSetAndAdvancesOnEveryBlow) {
  player->_test = true;
  enemy->_myTransform->SetPosition(Vec3(0, 0, 6));  // every blow misses
  for (int i = 0; i < 2; ++i) {
    player->PunchCombo();
    EXPECT_EQ(LastAttack()["set"], "Punch3");
    EXPECT_EQ(LastAttack()["index"], i);
    FinishAttack();
  }
  EXPECT_EQ(player->_comboInd, 2);
}

TEST_F(AttacksTest, ALockedAttackRefusesTheNextCommandUntilTheClipFreesIt) {
  player->PunchCombo();
  // Comes while the first attack holds the lock, so it is dropped and not queued: the count stays
  // at 1.
  player->PunchCombo();
  EXPECT_EQ(arena.Count(game::trace::kAttack), 1);
  ASSERT_TRUE(arena.RunUntil([&] { return !player->_attackLock; }, 60));
  EXPECT_EQ(player->_state, AnimStates::ATTACK);  // AttackLock comes before the clip ends
  KeepEnemyInFront();
  player->PunchCombo();
  EXPECT_EQ(arena.Count(game::trace::kAttack), 2);
}

TEST_F(AttacksTest, AFighterLyingInFrontGetsAGroundAttack) {
  enemy->_state = AnimStates::KNOCKDOWN;
  // A combo under way does not matter here: the ground attack is chosen even though the index is
  // 1.
  player->_comboInd = 1;
  player->PunchCombo();
  EXPECT_EQ(LastAttack()["set"], "GroundPunch");
  FinishAttack();
  // Set again because the first blow and the frames since may have changed the enemy's state.
  enemy->_state = AnimStates::KNOCKDOWN;
  player->KickCombo();
  EXPECT_EQ(LastAttack()["set"], "GroundKick");
}

TEST_F(AttacksTest, InTheAirAPunchIsAJumpAttackOnlyHighEnough) {
  enemy->_myTransform->SetPosition(Vec3(0, 0, 8));
  player->Jump();
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::JUMP; }, 5));
  arena.Frames(1);
  // Guards the test's own premise: one frame into the jump the player must still be below 0.6, or
  // the refusal that follows would prove nothing.
  ASSERT_LT(player->DistanceToGround(), 0.6f);
  player->PunchCombo();
  EXPECT_EQ(arena.Count(game::trace::kAttack), 0);  // too close to the ground
  ASSERT_TRUE(arena.RunUntil([&] { return player->DistanceToGround() > 0.6f; }, 60));
  player->PunchCombo();
  ASSERT_EQ(arena.Count(game::trace::kAttack), 1);
  EXPECT_EQ(LastAttack()["set"], "JumpPunch");
  EXPECT_EQ(player->_state, AnimStates::JUMPATTACK);
  EXPECT_TRUE(player->_animator->GetBool("JumpAttacking"));
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 240));  // landed
}

TEST_F(AttacksTest, AnAirAttackStrikesEachColliderOnce) {
  player->Jump();
  ASSERT_TRUE(arena.RunUntil([&] { return player->DistanceToGround() > 0.6f; }, 60));
  enemy->_myTransform->SetPosition(player->_myTransform->position() + Vec3(0, -0.3f, 0.9f));
  // A kinematic body is not moved by gravity or by the blow, so the enemy stays within reach for
  // the whole attack. That gives a second strike every chance to happen, and the count of 1 shows
  // that none does.
  enemy->_myRigidbody->SetKinematic(true);  // hangs in the blow's way
  player->KickCombo();
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state != AnimStates::JUMPATTACK; }, 240));
  EXPECT_EQ(arena.Count(game::trace::kReaction), 1);
}

TEST_F(AttacksTest, APoweredUpFighterDealsDoubleDamage) {
  player->_punches.resize(1);
  // Cleared so that the value read after `PunchCombo` is surely the one this attack set.
  player->_currentDamage = 0;
  player->_powerUpSpeedMultiplyer = 1.2f;
  player->PunchCombo();
  const float damage = player->_currentDamage;
  FinishAttack();
  // The factor is 2 whatever the speed multiplier: with a damage of 10, the enemy must lose 20,
  // not 12.
  EXPECT_NEAR(1000.0f - enemy->_currentHealth, 2.0f * damage, 1e-3f);
}

TEST_F(AttacksTest, BlowsOnALyingFighterDoNotAdvanceTheCombo) {
  game::AttackO groundBlow;
  groundBlow._attackType = game::AttackType::GroundAttack;
  groundBlow.CollSize = {1.3f, 0.6f};
  groundBlow.Attack._animation.path = "Fighter/GroundPunch";
  enemy->_state = AnimStates::KNOCKDOWN;
  player->_currentAttackObject = groundBlow;
  // `Check4Hit` is called directly, without a clip, so the state an attack would prepare is filled
  // in by hand. The list of colliders already struck has to be empty for the enemy to count as a
  // new target.
  player->_hitBefore.clear();
  player->_comboInd = 1;
  player->Check4Hit();
  EXPECT_EQ(arena.Count(game::trace::kReaction), 1);
  EXPECT_EQ(player->_comboInd, 1);
}

TEST(HitBoxTest, ReachesForwardFromTheCentreAndIsDeepAndTallAroundOneUnit) {
  struct Case {
    Vec3 offset;
    bool hit;
  };
  // Offsets are from the player to the enemy's position, not to its surface, so the enemy's own
  // width counts towards a hit. Ahead, 1.0 is hit and 1.8 is not; to the side, 1.4 is hit and 2.0
  // is not; upwards, 0.9 is hit and 2.0 is not. An enemy 0.8 behind is missed.
  const Case cases[] = {
      {{0, 0, 1.0f}, true},     {{0, 0, 1.8f}, false},    {{0, 0, -0.8f}, false},  {{1.4f, 0, 1.0f}, true},
      {{2.0f, 0, 1.0f}, false}, {{0, 2.0f, 1.0f}, false}, {{0, 0.9f, 1.0f}, true},
  };
  for (const Case& c : cases) {
    fightertest::FighterArena arena;
    CharacterControl* player = arena.Player();
    CharacterControl* enemy = arena.Enemy("Fighters/Enemy/Thug", c.offset);
    // Keeps the enemy exactly at its offset. Otherwise one placed 0.9 up would start to fall
    // during the two frames below.
    enemy->_myRigidbody->SetKinematic(true);
    arena.Frames(2);
    const auto found = player->DrawHitBox(platform::Vec2(1.3f, 0.6f));
    // The empty check has to come first, because `front()` on an empty result is undefined.
    const bool hit = !found.empty() && found.front()->gameObject() == enemy->gameObject();
    EXPECT_EQ(hit, c.hit) << "enemy at " << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
    EXPECT_LE(found.size(), 1u);  // only the enemy layer (and breakables) are hit, never oneself
  }
}
