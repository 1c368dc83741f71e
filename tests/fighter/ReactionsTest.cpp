/*
 * Sends blows through MakeReaction and checks what the struck fighter does: outcome, damage,
 * state, animation and trace. A table covers single blows, each in an arena of its own, while a
 * fixture with both fighters at 100 health covers what follows a blow, such as pushes,
 * invulnerability, the power-up bar, the HUD, death and recovery. The side a blow comes from is
 * not an argument: it is read from the target's _attackDirection, which must be set before the
 * call. A blow also leaves its state behind, so tests that strike the same fighter again often put
 * it back to IDLE first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

#include "FighterArena.h"
#include "arena/Weapons.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "match/HUDScript.h"
#include "match/PowerUpScript.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"

using game::AnimStates;
using game::AttackDirection;
using game::AttackO;
using game::AttackType;
using game::CharacterControl;
using platform::Trace;
using platform::Vec3;

namespace {

// The defaults give a plain blow from the left, so a row spells out only what differs. The clip is
// the same jab for each type, since the reaction is picked from the type, side and flags and not
// from the attacker's clip.
AttackO Blow(AttackType type, AttackDirection side = AttackDirection::Left, bool powered = false,
             bool knockDown = false) {
  AttackO a;
  a.Attack._animation.path = "Fighter/Jab";
  a._attackType = type;
  a._attackDirection = side;
  a._poweredAttack = powered;
  a._knockDown = knockDown;
  return a;
}

enum class Who { Player, Enemy };

struct ReactionCase {
  const char* name;
  Who who;
  AnimStates state;
  // Turned into an attack direction by the test: an attacker facing the same way as the target
  // stands behind it.
  bool fromBehind;
  AttackO blow;
  bool weapon;  // the blow is performed with a weapon (cannot be dodged)
  // Rows use only 0 and 100, so the result never hangs on a random draw.
  int eskivFreq;
  const char* outcome;
  float damageTaken;  // of a 10-point blow
  AnimStates after;
  const char* reactionClip;  // in the "Reaction" slot, or null when none is played
  // Compared only when reactionClip is set; in the other rows the value has no effect.
  bool mirrored;
};

// Guards differ by fighter. An enemy's guard stops an ordinary frontal blow, but a powered or
// knock-down blow breaks it for half damage, 5 of 10, and gives a standing reaction even where the
// blow would otherwise knock down. The player's guard holds against a powered knock-down blow as
// well. A face blow on the guarding player is dodged even at a dodge frequency of 0, or blocked if
// a weapon is used, and in both cases the state ends as HIT without damage or a reaction clip.
const ReactionCase kCases[] = {
    {"enemy guard, front, ordinary", Who::Enemy, AnimStates::DEFENCE, false, Blow(AttackType::BoddyAttack), false, 0,
     "blocked", 0, AnimStates::DEFENCE, nullptr, false},
    {"enemy guard, behind", Who::Enemy, AnimStates::DEFENCE, true, Blow(AttackType::BoddyAttack), false, 0, "weak", 10,
     AnimStates::HIT, "Fighter/HitBody", false},
    {"enemy guard broken by a knock-down blow", Who::Enemy, AnimStates::DEFENCE, false,
     Blow(AttackType::BoddyAttack, AttackDirection::Right, false, true), false, 0, "heavy", 5, AnimStates::HIT,
     "Fighter/HitBodyHeavy", true},
    {"enemy guard broken by a powered blow", Who::Enemy, AnimStates::DEFENCE, false,
     Blow(AttackType::LegAttack, AttackDirection::Left, true, false), false, 0, "weak", 5, AnimStates::HIT,
     "Fighter/HitLeg", false},
    {"enemy guard broken, jump blow read as a face blow", Who::Enemy, AnimStates::DEFENCE, false,
     Blow(AttackType::JumpAttack, AttackDirection::Left, true, false), false, 0, "weak", 5, AnimStates::HIT,
     "Fighter/HitFace", false},
    {"player guard, front face blow is dodged", Who::Player, AnimStates::DEFENCE, false, Blow(AttackType::FaceAttack),
     false, 0, "dodged", 0, AnimStates::HIT, nullptr, false},
    {"player guard, front face blow with a weapon is blocked", Who::Player, AnimStates::DEFENCE, false,
     Blow(AttackType::FaceAttack), true, 0, "blocked", 0, AnimStates::HIT, nullptr, false},
    {"player guard, front powered knock-down is blocked", Who::Player, AnimStates::DEFENCE, false,
     Blow(AttackType::BoddyAttack, AttackDirection::Left, true, true), false, 0, "blocked", 0, AnimStates::DEFENCE,
     nullptr, false},
    {"dodge from the front", Who::Enemy, AnimStates::IDLE, false, Blow(AttackType::FaceAttack), false, 100, "dodged", 0,
     AnimStates::IDLE, nullptr, false},
    {"no dodge from behind", Who::Enemy, AnimStates::IDLE, true, Blow(AttackType::FaceAttack), false, 100, "weak", 10,
     AnimStates::HIT, "Fighter/HitFace", false},
    {"no dodge of a weapon", Who::Enemy, AnimStates::IDLE, false, Blow(AttackType::FaceAttack), true, 100, "weak", 10,
     AnimStates::HIT, "Fighter/HitFace", false},
    {"no dodge of a body blow", Who::Enemy, AnimStates::IDLE, false, Blow(AttackType::BoddyAttack), false, 100, "weak",
     10, AnimStates::HIT, "Fighter/HitBody", false},
    {"no dodge while standing up", Who::Enemy, AnimStates::STANDINGUP, false, Blow(AttackType::FaceAttack), false, 100,
     "weak", 10, AnimStates::HIT, "Fighter/HitFace", false},
    {"hit in the air is knocked down", Who::Enemy, AnimStates::JUMP, false, Blow(AttackType::FaceAttack), false, 0,
     "knockdown", 10, AnimStates::KNOCKINGDOWN, nullptr, false},
    {"heavy", Who::Enemy, AnimStates::IDLE, false, Blow(AttackType::FaceAttack, AttackDirection::Right, true), false, 0,
     "heavy", 10, AnimStates::HIT, "Fighter/HitFaceHeavy", true},
    {"weak right", Who::Enemy, AnimStates::ATTACK, false, Blow(AttackType::LegAttack, AttackDirection::Right), false, 0,
     "weak", 10, AnimStates::HIT, "Fighter/HitLeg", true},
    {"jump blow is always a heavy face reaction", Who::Enemy, AnimStates::IDLE, false,
     Blow(AttackType::JumpAttack, AttackDirection::Left), false, 0, "weak", 10, AnimStates::HIT, "Fighter/HitFaceHeavy",
     false},
    {"ground blow on a lying fighter", Who::Enemy, AnimStates::KNOCKDOWN, false, Blow(AttackType::GroundAttack), false,
     0, "weak", 10, AnimStates::KNOCKDOWN, "Fighter/HitGround", false},
    {"knock-down", Who::Player, AnimStates::IDLE, false,
     Blow(AttackType::BoddyAttack, AttackDirection::Left, false, true), false, 0, "knockdown", 10,
     AnimStates::KNOCKINGDOWN, nullptr, false},
};

// Empty because the test body builds the arena itself, after reading which fighter the row is
// about.
class ReactionsTest : public ::testing::TestWithParam<ReactionCase> {};

}  // namespace

TEST_P(ReactionsTest, ResolvesTheBlow) {
  const ReactionCase& c = GetParam();
  fightertest::FighterArena arena;
  CharacterControl* player = arena.Player();
  CharacterControl* enemy = arena.Enemy();
  arena.Frames(10);
  CharacterControl* target = c.who == Who::Player ? player : enemy;
  // With a maximum of 100 the 10-point blow can neither kill nor be clamped, so the health lost
  // equals the damage dealt.
  target->_maximumHealth = target->_currentHealth = 100.0f;
  if (c.who == Who::Player) {
    player->GetComponent<game::PlayerControl>()->_eskivFreq = c.eskivFreq;
  } else {
    enemy->GetComponent<game::EnemyControl>()->_eskivFreq = c.eskivFreq;
  }
  // Set after the warm-up frames and right before the blow, since running frames could move the
  // fighter out of the state under test.
  target->_state = c.state;
  // Both values are signs along z. A target with direction -1 is struck from the front by an
  // attack direction of +1 and from behind by -1.
  target->_attackDirection = c.fromBehind ? target->_direction : -target->_direction;
  // The "Reaction" slot starts from the controller's own clip, so a changed override shows a reaction.
  const std::string slotBefore = target->_animator->GetOverride("Reaction").path;
  game::Weapons* weapon = nullptr;
  if (c.weapon) weapon = arena.world.scene().CreateGameObject("Bat")->AddComponent<game::Weapons>();

  target->MakeReaction(c.blow, 10.0f, weapon, weapon != nullptr, true);

  const auto events = Trace::Events(game::trace::kReaction);
  // Exactly one event also proves that the warm-up traced no reaction, so index 0 is this blow. It
  // is an ASSERT because the lines below index into the list.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["outcome"], c.outcome);
  EXPECT_FLOAT_EQ(events[0]["damage"].get<float>(), c.damageTaken);
  EXPECT_FLOAT_EQ(target->_currentHealth, 100.0f - c.damageTaken);
  // The trace carries the health left after the damage, not the health before it: 95 for a broken
  // guard, 90 for a full hit.
  EXPECT_FLOAT_EQ(events[0]["health"].get<float>(), target->_currentHealth);
  EXPECT_EQ(target->_state, c.after);
  if (c.reactionClip) {
    EXPECT_EQ(target->_animator->GetOverride("Reaction").path, c.reactionClip);
    EXPECT_EQ(target->_animator->GetBool("ReactionMirror"), c.mirrored);
  } else {
    // Covers knock-downs as well as blocks and dodges; none of them may touch the "Reaction" slot.
    EXPECT_EQ(target->_animator->GetOverride("Reaction").path, slotBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(MakeReaction, ReactionsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReactionCase>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so "weak
                           // right" becomes "weak_right". Two rows must not become equal this way,
                           // because names within a suite have to be unique.
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

namespace {

class ReactionFixture : public ::testing::Test {
 protected:
  // Makes every blow frontal by default and sets health to 100, so damage reads as a percentage. A
  // test that wants another side overwrites _attackDirection afterwards.
  void SetUp() override {
    player = arena.Player();
    enemy = arena.Enemy();
    arena.Frames(10);
    enemy->_maximumHealth = enemy->_currentHealth = 100.0f;
    player->_maximumHealth = player->_currentHealth = 100.0f;
    enemy->_attackDirection = -enemy->_direction;
    player->_attackDirection = -player->_direction;
  }
  // Returns the health really lost, which can be less than the damage passed in: halved, ignored
  // or cut off at zero health. It does not reset the target's state.
  float Taken(CharacterControl* target, const AttackO& blow, float damage) {
    const float before = target->_currentHealth;
    target->MakeReaction(blow, damage, nullptr, false, true);
    return before - target->_currentHealth;
  }
  fightertest::FighterArena arena;
  CharacterControl* player = nullptr;
  CharacterControl* enemy = nullptr;
};

}  // namespace

TEST_F(ReactionFixture, ABlockedBlowPushesTheGuardAwayFromTheAttacker) {
  enemy->Defence(true);
  // The enemy faces -z, so an attacker facing +z is in front of it and the guard counts.
  enemy->_attackDirection = 1;  // the attacker faces +z
  const float z = enemy->_myTransform->position().z;
  enemy->MakeReaction(Blow(AttackType::FaceAttack), 10.0f, nullptr, false, true);
  // The push is spread over frames, so the position is compared only after some have run.
  arena.Frames(10);
  EXPECT_GT(enemy->_myTransform->position().z, z + 0.05f);
  EXPECT_EQ(arena.SoundsNamed("DefendHit"), 1);
}

TEST_F(ReactionFixture, ADodgePlaysInTheAttackSlotAndHopsAway) {
  // At 100 the dodge is certain for a frontal face blow without a weapon.
  enemy->GetComponent<game::EnemyControl>()->_eskivFreq = 100;
  enemy->MakeReaction(Blow(AttackType::FaceAttack, AttackDirection::Right), 10.0f, nullptr, false, true);
  EXPECT_EQ(enemy->_animator->GetOverride("Attack").path, "Fighter/Dodge");
  EXPECT_TRUE(enemy->_animator->GetBool("AttackMirror"));
  EXPECT_TRUE(enemy->_attackLock);
  EXPECT_TRUE(enemy->GetComponent<game::EnemyControl>()->IsInvoking(game::EnemyControl::kAttack));  // its counter
}

TEST_F(ReactionFixture, CustomReactionsReplaceTheReactionSet) {
  AttackO blow = Blow(AttackType::BoddyAttack, AttackDirection::Right, true);
  game::AnimationO custom;
  custom._animation.path = "Fighter/HitLegHeavy";
  // Without this list a powered blow from the right would get a heavy, mirrored reaction. The
  // custom entry decides the clip, and the mirror stays off although the side is Right.
  blow._customReactions = {custom};
  enemy->MakeReaction(blow, 1.0f, nullptr, false, true);
  EXPECT_EQ(enemy->_animator->GetOverride("Reaction").path, "Fighter/HitLegHeavy");
  EXPECT_FALSE(enemy->_animator->GetBool("ReactionMirror"));
}

TEST_F(ReactionFixture, AGroundBlowMakesALyingFighterGetUpRightAfter) {
  enemy->_state = AnimStates::KNOCKDOWN;
  // Schedules the stand-up 5 seconds away. Since the fighter is already rising 0.25 s after the
  // blow, the blow must have brought it forward.
  enemy->StandUpInvoke(5.0f);
  enemy->MakeReaction(Blow(AttackType::GroundAttack), 1.0f, nullptr, false, true);
  arena.Seconds(0.25f);
  EXPECT_EQ(enemy->_state, AnimStates::STANDINGUP);
}

TEST_F(ReactionFixture, ALyingFighterIsOnlyReachedByGroundBlows) {
  enemy->_state = AnimStates::KNOCKDOWN;
  EXPECT_FALSE(enemy->CanReact(Blow(AttackType::FaceAttack)));
  EXPECT_TRUE(enemy->CanReact(Blow(AttackType::GroundAttack)));
  // These states refuse even a ground blow, the one kind that reaches a lying fighter.
  for (AnimStates s : {AnimStates::KNOCKINGDOWN, AnimStates::PICK, AnimStates::GRAB, AnimStates::GRABBED,
                       AnimStates::DEATH, AnimStates::LIFT}) {
    enemy->_state = s;
    EXPECT_FALSE(enemy->CanReact(Blow(AttackType::GroundAttack)));
  }
  // Powering up gives no protection through the state itself.
  enemy->_state = AnimStates::POWERINGUP;
  EXPECT_TRUE(enemy->CanReact(Blow(AttackType::FaceAttack)));
}

TEST_F(ReactionFixture, ThePlayersInvulnerabilityWindowLetsBlowsPass) {
  EXPECT_FLOAT_EQ(Taken(player, Blow(AttackType::BoddyAttack), 10.0f), 10.0f);
  // The first blow opens the window. The second is turned away by it, costs nothing and is still
  // traced, as "ignored".
  EXPECT_TRUE(player->GetComponent<game::PlayerControl>()->_inactive);
  EXPECT_FALSE(player->CanReact(Blow(AttackType::BoddyAttack)));
  EXPECT_FLOAT_EQ(Taken(player, Blow(AttackType::BoddyAttack), 10.0f), 0.0f);
  EXPECT_EQ(Trace::Events(game::trace::kReaction).back()["outcome"], "ignored");
  arena.Seconds(0.8f);  // 0.75 s after an ordinary blow
  EXPECT_FALSE(player->GetComponent<game::PlayerControl>()->_inactive);
  EXPECT_FLOAT_EQ(Taken(player, Blow(AttackType::BoddyAttack, AttackDirection::Left, true), 10.0f), 10.0f);
  // 0.8 s would have outlasted an ordinary window of 0.75 s but not the 1.5 s of a powered blow;
  // the next 0.8 s bring the total to 1.6 s and close it.
  arena.Seconds(0.8f);
  EXPECT_TRUE(player->GetComponent<game::PlayerControl>()->_inactive);  // 1.5 s after a powered blow
  arena.Seconds(0.8f);
  EXPECT_FALSE(player->GetComponent<game::PlayerControl>()->_inactive);
}

TEST_F(ReactionFixture, APoweredUpFighterTakesHalfDamage) {
  // The multiplier alone marks the fighter as powered up. It does not scale the damage: dividing
  // 10 by 1.2 would give about 8.3, while the result is a flat half.
  enemy->_powerUpSpeedMultiplyer = 1.2f;
  EXPECT_FLOAT_EQ(Taken(enemy, Blow(AttackType::BoddyAttack), 10.0f), 5.0f);
}

TEST_F(ReactionFixture, ThePowerUpBarFillsWithBlowsOnEnemiesAndEmptiesWithBlowsTaken) {
  Taken(enemy, Blow(AttackType::BoddyAttack), 1.0f);
  EXPECT_FLOAT_EQ(arena.bar->_powerUpBarFill, 0.5f);
  player->GetComponent<game::PlayerControl>()->_poweredUp = true;
  // The first blow left the enemy in HIT; idle again, it takes the second under the same
  // conditions, so only the power-up can explain the missing charge.
  enemy->_state = AnimStates::IDLE;
  Taken(enemy, Blow(AttackType::BoddyAttack), 1.0f);
  EXPECT_FLOAT_EQ(arena.bar->_powerUpBarFill, 0.5f);  // no charge while powered up
  // Cleared before the player is struck, so the drop is measured without a running power-up. One
  // blow taken costs 0.3 of the bar, from 0.5 to 0.2.
  player->GetComponent<game::PlayerControl>()->_poweredUp = false;
  Taken(player, Blow(AttackType::BoddyAttack), 1.0f);
  EXPECT_NEAR(arena.bar->_powerUpBarFill, 0.2f, 1e-5f);
}

TEST_F(ReactionFixture, AnEnemyBlowCountsOnTheHudAndShowsItsHealth) {
  // Set before the blow, because the HUD takes the name when the enemy is hit.
  enemy->GetComponent<game::EnemyControl>()->_name = "Brian";
  Taken(enemy, Blow(AttackType::BoddyAttack), 25.0f);
  EXPECT_EQ(arena.hud->HitValue, 1);
  EXPECT_EQ(arena.hud->_enemyTextName->text, "Brian");
  EXPECT_FLOAT_EQ(arena.hud->_enemyHealthBarImage->fillAmount, 0.75f);
  EXPECT_TRUE(enemy->GetComponent<game::EnemyControl>()->_dontMove);
}

TEST_F(ReactionFixture, DeathComesOnlyAtExactlyZeroHealth) {
  // Leaves about 0.0001 after the 10-point blow. However little that is, the enemy must live, so
  // any rounding to zero has to use a smaller margin than this.
  enemy->_currentHealth = 10.0001f;
  Taken(enemy, Blow(AttackType::BoddyAttack), 10.0f);
  EXPECT_GT(enemy->_currentHealth, 0.0f);
  EXPECT_FALSE(enemy->IsDeath());
  EXPECT_NE(enemy->_state, AnimStates::DEATH);

  enemy->_state = AnimStates::IDLE;
  // Two enemies are counted so that one remains after this death and the match still has an
  // opponent on its books.
  arena.manager->_allEnemieCount = arena.manager->_currentEnemieCount = 2;
  Taken(enemy, Blow(AttackType::BoddyAttack), 50.0f);
  EXPECT_FLOAT_EQ(enemy->_currentHealth, 0.0f);
  EXPECT_EQ(enemy->_state, AnimStates::DEATH);
  EXPECT_EQ(Trace::Events(game::trace::kReaction).back()["outcome"], "death");
  EXPECT_TRUE(enemy->_animator->GetBool("Death"));
  EXPECT_EQ(arena.manager->_currentEnemieCount, 1);
  EXPECT_EQ(arena.hud->TextInfo[1]->text, "Defeated");  // the enemy faces -z
  EXPECT_EQ(arena.SoundsNamed("EnemyDeath"), 1);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.2f);  // a moment of slow motion
  // Long enough for the slow motion to end and for the body to blink and be switched off.
  arena.Seconds(3.5f);
  EXPECT_FALSE(enemy->gameObject()->activeSelf());  // it blinked and vanished
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(ReactionFixture, ThePlayersDeathStopsTheMatch) {
  Taken(player, Blow(AttackType::BoddyAttack), 500.0f);
  EXPECT_EQ(player->_state, AnimStates::DEATH);
  EXPECT_TRUE(player->GetComponent<game::PlayerControl>()->_inactive);
  // The death must reach the match manager too; the player's own state is not enough to stop the
  // game.
  EXPECT_TRUE(arena.manager->_gameOver);
  EXPECT_EQ(arena.SoundsNamed("PlayerDeath"), 1);
}

TEST_F(ReactionFixture, AFighterGettingUpDiesWithItsOwnAnimation) {
  // The state at the moment of the killing blow picks the death clip, so it must be set before the
  // blow.
  enemy->_state = AnimStates::STANDINGUP;
  Taken(enemy, Blow(AttackType::BoddyAttack), 500.0f);
  EXPECT_EQ(enemy->_animator->GetOverride("Die").path, "Fighter/DieStandingUp");
}

TEST_F(ReactionFixture, GuardingIsRefusedWhileHitAndLoweringNeverChangesTheState) {
  enemy->_state = AnimStates::HIT;
  enemy->Defence(true);
  EXPECT_EQ(enemy->_state, AnimStates::HIT);
  EXPECT_FALSE(enemy->_animator->GetBool("Defence"));
  enemy->_state = AnimStates::IDLE;
  enemy->Defence(true);
  EXPECT_EQ(enemy->_state, AnimStates::DEFENCE);
  arena.Frames(5);  // the animator raises the guard
  // Lowering the guard only clears the animator's flag. The state stays DEFENCE until the
  // animation gets back to idle, so code that waits for IDLE must let frames run.
  enemy->Defence(false);
  EXPECT_EQ(enemy->_state, AnimStates::DEFENCE);
  EXPECT_FALSE(enemy->_animator->GetBool("Defence"));
  ASSERT_TRUE(arena.RunUntil([&] { return enemy->_state == AnimStates::IDLE; }, 60));  // via the idle hook
}

TEST_F(ReactionFixture, HealthStaysWithinZeroAndTheMaximum) {
  // The argument is a change, not a new value: 100 + 50 is held at 100, and 100 - 500 at 0.
  enemy->SetHealth(50.0f);
  EXPECT_FLOAT_EQ(enemy->_currentHealth, 100.0f);
  enemy->SetHealth(-500.0f);
  EXPECT_FLOAT_EQ(enemy->_currentHealth, 0.0f);
}

TEST_F(ReactionFixture, BlowsWhoseSumEmptiesTheBarKillWithinFloatRounding) {
  enemy->_maximumHealth = enemy->_currentHealth = 10.0f;
  for (int blow = 1; blow <= 6; ++blow) {
    enemy->_state = AnimStates::IDLE;
    // Six blows of 5/3 add up to 10. After the fifth about 1.67 is left, and after the sixth float
    // rounding may leave a tiny remainder, which must become exactly zero or the fighter would
    // live on with an empty bar.
    Taken(enemy, Blow(AttackType::BoddyAttack), 5.0f / 3.0f);
    if (blow < 6) {
      EXPECT_GT(enemy->_currentHealth, 1.0f) << "after blow " << blow;
    }
  }
  EXPECT_EQ(enemy->_currentHealth, 0.0f);
  EXPECT_EQ(enemy->_state, AnimStates::DEATH);
  EXPECT_EQ(Trace::Events("reaction").back()["outcome"], "death");
}

// Frames from a weak blow until the fighter is back in IDLE.
int StunFrames(fightertest::FighterArena& arena, CharacterControl* target) {
  target->_attackDirection = -target->_direction;
  target->MakeReaction(Blow(AttackType::BoddyAttack), 1.0f, nullptr, true, false);
  EXPECT_EQ(target->_state, AnimStates::HIT);
  int frames = 0;
  // The limit ends the loop for a fighter that never recovers; the caller then gets 300, not a
  // hang.
  while (target->_state != AnimStates::IDLE && frames < 300) {
    arena.Frames(1);
    ++frames;
  }
  return frames;
}

TEST_F(ReactionFixture, AWeakBlowStunsAsLongAfterAStandUpAsBefore) {
  // Measured first, because the knock-down and stand-up that follow are what might change the stun
  // length.
  const int before = StunFrames(arena, enemy);
  enemy->_attackDirection = -enemy->_direction;
  enemy->MakeReaction(Blow(AttackType::BoddyAttack, AttackDirection::Left, false, true), 1.0f, nullptr, true, false);
  ASSERT_TRUE(arena.RunUntil([&] { return enemy->_state == AnimStates::STANDINGUP; }, 400));
  ASSERT_TRUE(arena.RunUntil([&] { return enemy->_state == AnimStates::IDLE; }, 200));
  // Lets the animator settle in idle, so the second measurement starts under the same conditions
  // as the first.
  arena.Frames(5);
  const int after = StunFrames(arena, enemy);
  // One frame of slack, since the blow can fall at a slightly different point of the animation.
  EXPECT_NEAR(after, before, 1);
}
