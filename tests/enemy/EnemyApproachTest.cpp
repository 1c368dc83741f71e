// The enemy's approach (Movement), its weapon choice (WeaponChecker) and the banana detour.
#include <gtest/gtest.h>

#include <functional>

#include "EnemyArena.h"
#include "arena/Weapons.h"
#include "fighter/Hand.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace enemytest {
namespace {

using game::EnemyControl;
using game::Hand;
using game::Weapons;
using platform::Vec3;

// Enemies are placed around a player at the origin, and their decisions are read from their public
// fields. Calling Movement directly gives one decision without running frames, while Seconds lets
// the enemy really walk. The weapon fixtures build on this with two enemies and check a claim kept
// in two places: the enemy's _gonnaPickWeapon and the weapon's _enemyWantsToPick. These must be
// set and cleared together, or a weapon stays blocked for everyone else.
class EnemyApproach : public EnemyArena {
 protected:
  void SetUp() override { SpawnPlayer(Vec3(0.0f, 0.0f, 0.0f)); }
  EnemyControl* Enemy(const Vec3& at) {
    EnemyControl* e = SpawnEnemy(at);
    e->_attackFreq = 0;  // approach only
    Unlock(*e);
    return e;
  }
  static Vec3 Pos(const EnemyControl& e) { return e.transform()->position(); }
};

struct FacingCase {
  const char* name;
  float playerZ;
  int facing;
};

// EnemyApproach is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EnemyFacing : public EnemyApproach, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(EnemyFacing, FacesThePlayerAndAimsAtTheSideItStandsOn) {
  const FacingCase& c = GetParam();
  player->transform()->SetPosition(Vec3(0.0f, 0.0f, c.playerZ));
  EnemyControl* e = Enemy(Vec3(1.0f, 0.0f, 3.0f));
  // The enemy starts facing the wrong way, so the check passes only if Movement turns it.
  e->_characterControl->_direction = -c.facing;
  e->Movement();
  EXPECT_EQ(e->_characterControl->_direction, c.facing);
  // The stop point lies short of the player, against the facing direction. With the player at z 8
  // and facing 1 it is 8 - _stopDistance; with the player at z -2 and facing -1 it is -2 +
  // _stopDistance. The target x is the player's 0, not the enemy's 1.
  const Vec3 expected = Vec3(0.0f, 0.0f, c.playerZ - static_cast<float>(c.facing) * e->_stopDistance);
  EXPECT_FLOAT_EQ(e->destinationPos.z, expected.z);
  EXPECT_FLOAT_EQ(e->destinationPos.x, 0.0f);
}

// The enemy stands at z 3. Equal z counts as facing -1, and 3.001 is already enough to flip it to
// 1.
INSTANTIATE_TEST_SUITE_P(Sides, EnemyFacing,
                         ::testing::Values(FacingCase{"PlayerAtTheSameZ", 3.0f, -1},
                                           FacingCase{"PlayerJustBeyond", 3.001f, 1},
                                           FacingCase{"PlayerBehind", -2.0f, -1}, FacingCase{"PlayerAhead", 8.0f, 1}),
                         [](const ::testing::TestParamInfo<FacingCase>& info) { return info.param.name; });

TEST_F(EnemyApproach, WalksToItsStopPointInFrontOfThePlayerAndStandsThere) {
  EnemyControl* e = Enemy(Vec3(1.0f, 0.0f, 4.0f));
  Seconds(0.2f);
  auto* animator = e->_characterControl->_animator;
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f) << "walking forwards";
  Seconds(5.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
  // The enemy walks in steps, so it stops near the point and not exactly on it; 0.06 is the slack
  // allowed on each axis.
  EXPECT_NEAR(Pos(*e).z, e->_stopDistance, 0.06f);
  EXPECT_NEAR(Pos(*e).x, 0.0f, 0.06f);
  EXPECT_TRUE(e->_iSaw);
}

TEST_F(EnemyApproach, NoticesThePlayerOnlyWithinItsSightDistance) {
  EnemyControl* e = Enemy(Vec3(0.0f, 0.0f, 5.0f));
  // Sight is a strict comparison: at distance 5 with _seeDistance 5 the enemy neither notices nor
  // moves, at 4.999 it does.
  e->_seeDistance = 5.0f;  // exactly as far as the player
  e->UpdateProc();
  EXPECT_FALSE(e->_iSaw);
  EXPECT_EQ(Pos(*e), Vec3(0.0f, 0.0f, 5.0f));
  e->transform()->SetPosition(Vec3(0.0f, 0.0f, 4.999f));
  e->UpdateProc();
  EXPECT_TRUE(e->_iSaw);
}

TEST_F(EnemyApproach, StaysPutUntilThePlayerComesNearThenApproaches) {
  // The distance is 8 at first, beyond the sight of 5. Moving the player to z 0.2 makes it 4.8,
  // just inside.
  player->transform()->SetPosition(Vec3(0.0f, 0.0f, -3.0f));
  EnemyControl* e = Enemy(Vec3(0.0f, 0.0f, 5.0f));
  e->_seeDistance = 5.0f;
  Seconds(1.0f);
  EXPECT_FALSE(e->_iSaw);
  EXPECT_NEAR(Pos(*e).z, 5.0f, 1e-3f);
  player->transform()->SetPosition(Vec3(0.0f, 0.0f, 0.2f));
  Seconds(1.0f);
  EXPECT_TRUE(e->_iSaw);
  EXPECT_LT(Pos(*e).z, 4.5f);
}

TEST_F(EnemyApproach, ABananaOverridesEveryOtherDestination) {
  EnemyControl* e = Enemy(Vec3(0.0f, 0.0f, 1.2f));
  platform::GameObject* banana = world.scene().CreateGameObject("Banana");
  banana->transform()->SetPosition(Vec3(1.5f, 0.0f, 6.0f));
  // The banana is a bare object entered into the manager's list by hand, since that list is where
  // the enemy has to find it.
  manager->_bananaTransform.push_back(banana->transform());
  e->Movement();
  EXPECT_FLOAT_EQ(e->destinationPos.z, e->_stopDistance) << "no banana appetite";
  e->_canPickBanana = true;
  e->Movement();
  EXPECT_EQ(e->destinationPos, banana->transform()->position());
  // It walks backwards (still facing the player next to it) to the banana itself.
  EXPECT_EQ(e->_characterControl->_direction, -1);
  EXPECT_FLOAT_EQ(e->_characterControl->_animator->GetFloat("Speed"), -1.0f);
  Seconds(4.0f);
  // The banana's own position is the target: no stop distance is taken off, unlike with the
  // player.
  EXPECT_NEAR(glm::distance(Pos(*e), banana->transform()->position()), 0.0f, 0.1f);
}

// ---- weapons ----

class EnemyWeapons : public EnemyApproach {
 protected:
  void SetUp() override {
    EnemyApproach::SetUp();
    a = Enemy(Vec3(0.0f, 0.0f, 6.0f));
    b = Enemy(Vec3(1.0f, 0.0f, 6.0f));
    a->_canPickWeapon = b->_canPickWeapon = true;
  }
  // Puts a weapon into the enemy's hands by setting the fields directly, without a pickup. It lies
  // about 14.9 from a, farther than the player at 6, and is marked picked, so it can't become a
  // candidate itself. The animation hand says how the weapon is wielded and may differ from the
  // hand that holds it.
  Weapons* Held(EnemyControl* e, Hand animationHand, Hand holdedHand) {
    Weapons* w = SpawnWeapon(Vec3(5.0f, 0.0f, 20.0f));
    w->_picked = true;
    w->_animationHand = animationHand;
    w->holdedHand = holdedHand;
    e->_characterControl->_holdedWeaopons.push_back(w);
    return w;
  }
  EnemyControl* a = nullptr;
  EnemyControl* b = nullptr;
};

TEST_F(EnemyWeapons, TwoEnemiesNeverTargetTheSameWeapon) {
  // The weapon is about 2.06 from both enemies, so distance doesn't decide. The one whose Movement
  // runs first claims it, and the claim must already stop the second within the same step.
  Weapons* w = SpawnWeapon(Vec3(0.5f, 0.0f, 4.0f));
  a->Movement();
  b->Movement();
  EXPECT_EQ(a->_gonnaPickWeapon, w);
  EXPECT_TRUE(w->_enemyWantsToPick);
  EXPECT_EQ(b->_gonnaPickWeapon, nullptr);
  // Next step: a walks to the weapon, b to the player.
  a->Movement();
  b->Movement();
  EXPECT_EQ(a->destinationPos, w->transform()->position());
  EXPECT_FLOAT_EQ(b->destinationPos.z, b->_stopDistance);
}

TEST_F(EnemyWeapons, TargetsTheNearestCandidateAndTheEarlierOfTwoEquallyNear) {
  // From a at z 6 the distances are 3, 1 and 1, and the player is 6 away, so all three qualify. A
  // later weapon at an equal distance must not replace the earlier one.
  Weapons* far = SpawnWeapon(Vec3(0.0f, 0.0f, 3.0f));
  Weapons* first = SpawnWeapon(Vec3(0.0f, 0.0f, 5.0f));
  Weapons* twin = SpawnWeapon(Vec3(0.0f, 0.0f, 7.0f));  // as near to a as `first`
  a->Movement();
  EXPECT_EQ(a->_gonnaPickWeapon, first);
  EXPECT_FALSE(far->_enemyWantsToPick);
  EXPECT_FALSE(twin->_enemyWantsToPick);
}

TEST_F(EnemyWeapons, SkipsWeaponsTheRulesExclude) {
  // It is 7 from a, while the player is 6 away. The two weapons below are 1 and 0.5 away, so only
  // their flags can rule them out.
  Weapons* beyondPlayer = SpawnWeapon(Vec3(0.0f, 0.0f, -1.0f));  // the player is nearer
  Weapons* forbidden = SpawnWeapon(Vec3(0.0f, 0.0f, 5.0f));
  forbidden->_enemyCantPick = true;
  Weapons* taken = SpawnWeapon(Vec3(0.0f, 0.0f, 5.5f));
  taken->_picked = true;
  a->Movement();
  EXPECT_EQ(a->_gonnaPickWeapon, nullptr);
  EXPECT_FALSE(beyondPlayer->_enemyWantsToPick);
}

struct HandsCase {
  const char* name;
  std::vector<std::pair<Hand, Hand>> held;  // (animation hand, holding hand)
  Hand candidate;
  bool targets;
};

class EnemyHands : public EnemyWeapons, public ::testing::WithParamInterface<HandsCase> {};

TEST_P(EnemyHands, CarriesTwoOneHandedWeaponsNeverATwoHandedOneWithAnother) {
  const HandsCase& c = GetParam();
  for (const auto& [animationHand, holdedHand] : c.held) Held(a, animationHand, holdedHand);
  Weapons* w = SpawnWeapon(Vec3(0.0f, 0.0f, 5.0f));
  w->_animationHand = c.candidate;
  a->Movement();
  // Comparing the whole expression with the flag lets one line check both outcomes; where no
  // target is expected, it is enough that w wasn't chosen.
  EXPECT_EQ(a->_gonnaPickWeapon == w, c.targets);
}

// Two one-handed weapons are the limit. The last case holds two that both animate as right-handed,
// one of them in the left hand, and a third must be refused although it is one-handed.
INSTANTIATE_TEST_SUITE_P(
    Hands, EnemyHands,
    ::testing::Values(HandsCase{"EmptyHandsTakeTwoHanded", {}, Hand::Both, true},
                      HandsCase{"OneInTheRightTakesAnother", {{Hand::Right, Hand::Right}}, Hand::Right, true},
                      HandsCase{"OneHandedRefusesTwoHanded", {{Hand::Right, Hand::Right}}, Hand::Both, false},
                      HandsCase{"TwoHandedRefusesMore", {{Hand::Both, Hand::Both}}, Hand::Right, false},
                      HandsCase{"TwoWeaponsLookNoFurther",
                                {{Hand::Right, Hand::Right}, {Hand::Right, Hand::Left}},
                                Hand::Right,
                                false}),
    [](const ::testing::TestParamInfo<HandsCase>& info) { return info.param.name; });

TEST_F(EnemyWeapons, GivesUpAWeaponWhenThePlayerIsNearer) {
  Weapons* w = SpawnWeapon(Vec3(0.0f, 0.0f, 3.0f));
  a->Movement();
  ASSERT_EQ(a->_gonnaPickWeapon, w);
  const Vec3 before = a->destinationPos;
  // The player is now 1 away from a and the weapon 3, so the rule that keeps far weapons from
  // being chosen also ends a choice already made.
  player->transform()->SetPosition(Vec3(0.0f, 0.0f, 5.0f));  // now between a and the weapon
  a->Movement();
  EXPECT_EQ(a->_gonnaPickWeapon, nullptr);
  EXPECT_FALSE(w->_enemyWantsToPick);
  EXPECT_EQ(a->destinationPos, before) << "the old destination holds for this step";
}

TEST_F(EnemyWeapons, DropsATargetSomeoneElsePickedUp) {
  Weapons* w = SpawnWeapon(Vec3(0.0f, 0.0f, 4.0f));
  a->Movement();
  ASSERT_EQ(a->_gonnaPickWeapon, w);
  w->_picked = true;
  a->Movement();
  EXPECT_EQ(a->_gonnaPickWeapon, nullptr);
  EXPECT_FALSE(w->_enemyWantsToPick);
  // Losing the weapon to someone else sends the enemy back to the player within the same step,
  // whereas giving it up to a nearer player leaves the destination alone.
  EXPECT_FLOAT_EQ(a->destinationPos.z, a->_stopDistance);
}

TEST_F(EnemyWeapons, AnEnemyThatCannotPickWeaponsIgnoresThem) {
  a->_canPickWeapon = false;
  // At distance 2 this weapon would be chosen, so only the enemy's own _canPickWeapon can be the
  // reason it isn't.
  Weapons* w = SpawnWeapon(Vec3(0.0f, 0.0f, 4.0f));
  a->Movement();
  EXPECT_EQ(a->_gonnaPickWeapon, nullptr);
  EXPECT_FALSE(w->_enemyWantsToPick);
}

// However an enemy stops going for its weapon, another enemy may choose the weapon next.
struct GiveUpCase {
  const char* name;
  // Each way of stopping gets both the enemy and its character control, because dying goes through
  // the control and the others through the enemy.
  std::function<void(EnemyControl&, game::CharacterControl&)> stop;
};

class EnemyGivesUp : public EnemyWeapons, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(EnemyGivesUp, TheWeaponIsFreeForTheNextEnemy) {
  Weapons* w = SpawnWeapon(Vec3(0.0f, 0.0f, 4.0f));
  // Frames runs b as well. If b could pick weapons then, it might claim this one at once, and the
  // check that the claim was dropped would fail.
  b->_canPickWeapon = false;
  a->Movement();
  ASSERT_EQ(a->_gonnaPickWeapon, w);
  Unlock(*a);
  GetParam().stop(*a, *a->_characterControl);
  // Two frames leave room for a release that doesn't happen inside the call itself.
  Frames(2);
  EXPECT_FALSE(w->_enemyWantsToPick);
  b->_canPickWeapon = true;
  b->Movement();
  EXPECT_EQ(b->_gonnaPickWeapon, w);
}

INSTANTIATE_TEST_SUITE_P(Ways, EnemyGivesUp,
                         ::testing::Values(GiveUpCase{"ItDies",
                                                      [](EnemyControl&, game::CharacterControl& cc) {
                                                        cc.SetHealth(-1e6f);
                                                        // The result is ignored: the call is made for its
                                                        // effect, after health has been pushed far below
                                                        // zero.
                                                        cc.IsDeath();
                                                      }},
                                           GiveUpCase{"ItsPickFindsNothingInReach",
                                                      [](EnemyControl& e, game::CharacterControl&) {
                                                        // Within its close range of the destination, but the weapon is
                                                        // not in reach.
                                                        e.destinationPos = e.transform()->position();
                                                        e.Combat();
                                                      }},
                                           GiveUpCase{"ItVanishes",
                                                      [](EnemyControl& e, game::CharacterControl&) {
                                                        // The weapon has to be released by the deactivation
                                                        // or in the two frames after it, as this test makes
                                                        // no further Movement call on the enemy.
                                                        e.gameObject()->SetActive(false);
                                                      }}),
                         [](const ::testing::TestParamInfo<GiveUpCase>& info) { return info.param.name; });

}  // namespace
}  // namespace enemytest
