/*
 * Follows hand-built weapons through a fighter's punches: picked up, swung, worn, thrown and
 * dropped. Each weapon is assembled in code with known numbers, so damage, counts and directions
 * can be checked exactly. A test lays a weapon in reach, punches to pick it up and waits for idle
 * before the next punch, because the clip's events do the actual moving between ground, hand and
 * air. What happened is read from the weapon's own fields, the match's lists and the recorded
 * trace.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "FighterArena.h"
#include "arena/Weapons.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using game::AnimStates;
using game::CharacterControl;
using game::Hand;
using game::Weapons;
using platform::Trace;
using platform::Vec3;

namespace {

class WeaponsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = arena.Player("Fighters/Player/Kenji", Vec3(0, 0, 0));
    enemy = arena.Enemy("Fighters/Enemy/Thug", Vec3(0, 0, 6));
    // Enough health that no blow in these tests kills the enemy.
    enemy->_currentHealth = enemy->_maximumHealth = 1000.0f;
    arena.Frames(20);
  }
  // A weapon lying at the position, registered with the match like any other weapon.
  Weapons* Weapon(const std::string& name, const Vec3& position, Hand animationHand = Hand::Right) {
    platform::GameObject* o = arena.world.scene().CreateGameObject(name);
    // The object is built switched off and turned on only after the last field is set, so the
    // weapon never starts with half of its data.
    o->SetActive(false);
    o->layer = platform::LayerMask::NameToLayer("Item");
    o->transform()->SetPosition(position);
    // The model must be the first child: the tests read its glow through GetChild(0).
    arena.world.scene().CreateGameObject("Model", o->transform())->AddComponent<platform::MeshRenderer>();
    o->AddComponent<platform::Rigidbody>()->SetMass(0.5f);
    o->AddComponent<platform::BoxCollider>()->size = Vec3(0.1f, 0.1f, 0.8f);
    auto* w = o->AddComponent<Weapons>();
    w->_animationHand = animationHand;
    game::AttackO swing;
    swing.Attack._animation.path = "Fighter/WeaponSwing";
    swing._attackType = game::AttackType::FaceAttack;
    swing._attackDirection = game::AttackDirection::Right;
    swing.CollSize = {1.5f, 0.7f};
    w->_weaponAttacks = {swing};
    // The throw starts as a copy of the swing, so it shares the attack type and direction; only
    // the clip and the size of the hit area differ.
    w->_throwAttack = swing;
    w->_throwAttack.Attack._animation.path = "Fighter/WeaponThrow";
    w->_throwAttack.CollSize = {1.0f, 1.0f};
    w->_throwForce = {3.0f, 0.8f};
    // Two throws: after the first landing one is left, so the weapon lies there to be picked
    // again.
    w->_throwCount = 2;
    w->_damage = 4.0f;
    w->_throwDamage = 3.0f;
    w->_hitSound = "BatHit";
    o->SetActive(true);
    arena.Frames(2);  // its first frame registers it with the match
    return w;
  }
  // Only places the enemy and stops it; the body stays dynamic, so a test that needs it to stand
  // firm must also make it kinematic.
  void KeepEnemyAt(float z) {
    enemy->_myTransform->SetPosition(Vec3(0, 0, z));
    enemy->_myRigidbody->SetVelocity(Vec3(0));
  }
  bool Idle() {
    return arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 120);
  }
  fightertest::FighterArena arena;
  CharacterControl* player = nullptr;
  CharacterControl* enemy = nullptr;
};

}  // namespace

TEST_F(WeaponsTest, APunchNearAWeaponPicksUpTheNearestIntoTheRightHand) {
  // The farther weapon is laid first, so picking whichever came into range first would take the
  // wrong one.
  Weapons* far = Weapon("Wrench", Vec3(0, 0.05f, 0.8f));
  Weapons* near = Weapon("Bat", Vec3(0, 0.05f, 0.5f));
  ASSERT_EQ(player->_weaponsInRange.size(), 2u);
  player->PunchCombo();
  EXPECT_EQ(player->_state, AnimStates::PICK);
  EXPECT_TRUE(near->_picked);
  EXPECT_FALSE(far->_picked);
  EXPECT_TRUE(near->_myRigidBody->isKinematic());
  EXPECT_FLOAT_EQ(near->transform()->GetChild(0)->gameObject()->GetComponent<platform::MeshRenderer>()->emission,
                  near->_defaultMaterail.emission);
  // The punch was spent on the pick-up and must not count as an attack as well.
  EXPECT_EQ(arena.Count(game::trace::kAttack), 0);
  ASSERT_TRUE(Idle());  // the clip's PickWeapon event puts it in the hand, ToIdle ends the pick-up
  EXPECT_EQ(near->transform()->parent(), player->RightHandWeaponHolder);
  EXPECT_EQ(near->holdedHand, Hand::Right);
  EXPECT_FALSE(player->_attackLock);
  EXPECT_EQ(arena.SoundsNamed("Pick"), 1);
  // The picked weapon leaves the range list at once, so a later punch cannot choose it again. The
  // size is tested first, which guards the access to element 0.
  EXPECT_TRUE(player->_weaponsInRange.size() == 1u && player->_weaponsInRange[0] == far);
}

TEST_F(WeaponsTest, ASecondOneHandedWeaponGoesIntoTheFreeHandAndTwoHandedOnesAreRefused) {
  Weapon("Bat", Vec3(0, 0.05f, 0.4f));
  player->PunchCombo();
  ASSERT_TRUE(Idle());
  Weapons* twoHanded = Weapon("Mallet", Vec3(0, 0.05f, 0.4f), Hand::Both);
  EXPECT_FALSE(player->CanPickWeapon());
  EXPECT_FALSE(twoHanded->_picked);
  Weapons* knife = Weapon("Knife", Vec3(0, 0.05f, -0.4f));
  // The refused mallet still lies in range. It is taken off the list so that the next call has
  // only the knife to choose.
  std::erase(player->_weaponsInRange, twoHanded);
  ASSERT_TRUE(player->CanPickWeapon());
  // The hand is decided at the moment of choosing: the bat holds the right, so the knife gets the
  // left and the pose -1. The parent changes only later, with the clip.
  EXPECT_EQ(knife->holdedHand, Hand::Left);
  EXPECT_FLOAT_EQ(player->_animator->GetFloat("PickHand"), -1.0f);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(knife->transform()->parent(), player->LeftHandWeaponHolder);
  EXPECT_EQ(player->_holdedWeaopons.size(), 2u);
}

TEST_F(WeaponsTest, AHeldWeaponSwingsCannotBeDodgedAndWearsOnALandedBlow) {
  Weapons* bat = Weapon("Bat", Vec3(0, 0.05f, 0.4f));
  player->PunchCombo();
  ASSERT_TRUE(Idle());
  bat->_useCount = 3;
  // At 100 an unarmed face blow would be dodged every time, so the reaction below proves that
  // armed swings skip the dodge.
  enemy->GetComponent<game::EnemyControl>()->_eskivFreq = 100;  // would dodge any unarmed face blow
  KeepEnemyAt(1.0f);
  player->PunchCombo();
  EXPECT_EQ(Trace::Events(game::trace::kAttack).back()["set"], "Bat");
  EXPECT_EQ(player->_usedWeapon, bat);
  // 4 is the swing damage given in Weapon(); the throw damage of 3 must not appear here.
  EXPECT_FLOAT_EQ(player->_currentDamage, 4.0f * player->_weaponDamageMuliplyer);
  ASSERT_TRUE(Idle());
  ASSERT_EQ(arena.Count(game::trace::kReaction), 1);
  EXPECT_EQ(Trace::Events(game::trace::kReaction)[0]["outcome"], "weak");
  EXPECT_EQ(arena.SoundsNamed("BatHit"), 1);
  EXPECT_EQ(bat->_useCount, 2);
  EXPECT_FALSE(bat->_weaponAttacks[0].Attack._mirrorAnimation);  // its own data is untouched
}

TEST_F(WeaponsTest, AWeaponHeldInTheOtherHandSwingsMirrored) {
  Weapons* knife = Weapon("Knife", Vec3(0, 0.05f, 0.4f), Hand::Left);
  player->PunchCombo();
  ASSERT_TRUE(Idle());
  // Empty hands take a weapon into the right one even when its clips were made for the left. That
  // mismatch is what mirrors the swing and turns its Right into Left.
  ASSERT_EQ(knife->holdedHand, Hand::Right);
  player->PunchCombo();
  EXPECT_TRUE(player->_animator->GetBool("AttackMirror"));
  EXPECT_EQ(player->_currentAttackObject._attackDirection, game::AttackDirection::Left);
}

TEST_F(WeaponsTest, AKickStillKicksWithAWeaponInHand) {
  Weapon("Bat", Vec3(0, 0.05f, 0.4f));
  player->PunchCombo();
  ASSERT_TRUE(Idle());
  player->KickCombo();
  const std::string set = Trace::Events(game::trace::kAttack).back()["set"];
  // rfind with position 0 can match only at the start, so this asks whether the set's name begins
  // with Kick, whichever kick it is.
  EXPECT_EQ(set.rfind("Kick", 0), 0u);
}

TEST_F(WeaponsTest, AWornWeaponIsThrownAtTheNextPunchAndHitsWhatItMeets) {
  Weapons* bat = Weapon("Bat", Vec3(0, 0.05f, 0.4f));
  player->PunchCombo();
  ASSERT_TRUE(Idle());
  bat->_useCount = 0;
  KeepEnemyAt(3.5f);
  // Keeps the enemy at 3.5, in the line of flight, until the bat arrives.
  enemy->_myRigidbody->SetKinematic(true);
  player->PunchCombo();
  EXPECT_EQ(player->_state, AnimStates::ATTACK);
  EXPECT_EQ(player->_animator->GetOverride("Attack").path, "Fighter/WeaponThrow");
  EXPECT_EQ(Trace::Events(game::trace::kAttack).back()["set"], "Bat");
  // Already the throw damage of 3, before the bat has left the hand.
  EXPECT_FLOAT_EQ(bat->_currentDamage, 3.0f * player->_weaponDamageMuliplyer);
  ASSERT_TRUE(arena.RunUntil([&] { return player->_holdedWeaopons.empty(); }, 60));  // the clip lets it go
  EXPECT_EQ(bat->transform()->parent(), nullptr);
  EXPECT_TRUE(bat->_throwed);
  // While it flies the bat is not on offer, so nobody can pick it out of the air. After the
  // landing the count must be exactly 1: back on the list and not entered twice.
  EXPECT_EQ(std::count(arena.manager->_availableWeapons.begin(), arena.manager->_availableWeapons.end(), bat), 0);
  ASSERT_TRUE(arena.RunUntil([&] { return arena.Count(game::trace::kReaction) > 0; }, 120));
  EXPECT_EQ(Trace::Events(game::trace::kReaction)[0]["obj"], Trace::NameOf(enemy->gameObject()));
  ASSERT_TRUE(arena.RunUntil([&] { return !bat->_throwed; }, 240));  // landed, one throw left
  EXPECT_FALSE(bat->_picked);
  EXPECT_EQ(std::count(arena.manager->_availableWeapons.begin(), arena.manager->_availableWeapons.end(), bat), 1);
}

TEST_F(WeaponsTest, AKnockDownDropsEveryHeldWeapon) {
  Weapons* bat = Weapon("Bat", Vec3(0, 0.05f, 0.4f));
  player->PunchCombo();
  ASSERT_TRUE(Idle());
  player->_attackDirection = -1;
  game::AttackO blow;
  blow.Attack._animation.path = "Fighter/Haymaker";
  blow._attackType = game::AttackType::BoddyAttack;
  blow._knockDown = true;
  player->MakeReaction(blow, 1.0f, nullptr, false, true);
  // Checked without running a frame: the knock-down itself empties the hands. The bat is again a
  // free body, with no parent and shining, ready to be picked.
  EXPECT_TRUE(player->_holdedWeaopons.empty());
  EXPECT_FALSE(bat->_picked);
  EXPECT_EQ(bat->transform()->parent(), nullptr);
  EXPECT_FALSE(bat->_myRigidBody->isKinematic());
  EXPECT_FLOAT_EQ(bat->transform()->GetChild(0)->gameObject()->GetComponent<platform::MeshRenderer>()->emission,
                  bat->_shiningMaterial.emission);
}
