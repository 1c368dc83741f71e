// The game's seven weapons, made from their own templates, in the hands of fighters: how they
// lie, are picked, swing, wear, break, fly, land and vanish.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "FighterArena.h"
#include "arena/BreakableObj.h"
#include "arena/Weapons.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "match/LevelDesignScript.h"
#include "meta/Config.h"
#include "meta/RequiredAssets.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/CaseName.h"

using game::AnimStates;
using game::CharacterControl;
using game::Hand;
using game::Weapons;
using platform::Trace;
using platform::Vec3;

namespace {

// The values are the type numbers handed to WeaponPath and used to index Config::WeaponNames in
// the Templates suite, so their order must follow those tables. Counting starts at 1, which makes
// kGun 7.
enum Weapon { kBat = 1, kWrench, kCrowbar, kHammer, kMallet, kKnife, kGun };

// Every test starts with the player at the origin and a sturdy enemy 6 ahead on +z. The helpers
// build on one rule of the fight: a punch first picks a weapon in range, otherwise swings the one
// in hand, and throws it once its use count is 0.
class WeaponItems : public ::testing::Test {
 protected:
  void SetUp() override {
    player = arena.Player("Fighters/Player/Kenji", Vec3(0, 0, 0));
    enemy = arena.Enemy("Fighters/Enemy/Thug", Vec3(0, 0, 6));
    Tough(enemy);
    arena.Frames(20);
  }
  // Both fields are set, so the current health never exceeds the maximum. 1000 keeps the enemy
  // alive through the blows a test lands, so death never mixes into the counts.
  static void Tough(CharacterControl* f) { f->_currentHealth = f->_maximumHealth = 1000.0f; }
  // A weapon from its template, lying at the position; its first frame registers it.
  Weapons* Lay(int type, const Vec3& position) {
    platform::GameObject* o =
        platform::Resources::Spawn(game::RequiredAssets::WeaponPath(type), position, platform::Identity());
    arena.Frames(2);
    return o->GetComponent<Weapons>();
  }
  // Puts the weapon 0.4 ahead of the player, within reach, and lets a punch take it. Call it only
  // while the player is idle with room in the hands. It returns after the clip has finished, so
  // the weapon already hangs in its holder. EXPECT is used because ASSERT cannot stand in a
  // function that returns a value.
  Weapons* PickUp(int type) {
    Weapons* w = Lay(type, player->_myTransform->position() + Vec3(0, 0.1f, 0.4f));
    player->PunchCombo();
    EXPECT_TRUE(Idle());
    return w;
  }
  // PunchCombo changes the state at once, so a wait started right after it cannot end early on the
  // old IDLE. The result is false when 150 frames were not enough.
  bool Idle() {
    return arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 150);
  }
  // Pins a fighter at a distance: x is kept, so two fighters held at the same z stay side by side.
  // A kinematic body is not pushed away by contacts, which keeps the distance exact until the blow
  // lands.
  void Hold(CharacterControl* f, float z) {
    f->_myTransform->SetPosition(Vec3(f->_myTransform->position().x, 0, z));
    f->_myRigidbody->SetVelocity(Vec3(0));
    f->_myRigidbody->SetKinematic(true);
  }
  // Filters the weapon events by what happened, in the order they were recorded. Inside the
  // fixture this name hides the enum Weapon, which is why types are passed as int.
  static std::vector<nlohmann::json> Weapon(const std::string& what) {
    std::vector<nlohmann::json> out;
    for (const auto& e : Trace::Events(game::trace::kWeapon)) {
      if (e[game::trace::field::kWhat] == what) out.push_back(e);
    }
    return out;
  }
  // Child 0 must be the model and carry the renderer. The tests read the shine as the sign that a
  // weapon can be picked: above 0 while lying, 0 in the hand.
  static float Glow(const Weapons* w) {
    return w->transform()->GetChild(0)->gameObject()->GetComponent<platform::MeshRenderer>()->shine;
  }
  bool Listed(const std::vector<Weapons*>& list, const Weapons* w) const {
    return std::find(list.begin(), list.end(), w) != list.end();
  }
  // A worn weapon in hand, thrown by the next punch towards +z.
  Weapons* ThrowSpent(int type) {
    // The order matters: the weapon is picked first, then its count is emptied, so the second
    // punch throws instead of swinging. It returns as soon as the weapon has left the hand, still
    // in flight, and the tests then wait for _throwed to clear at the landing.
    Weapons* w = PickUp(type);
    w->_useCount = 0;
    player->PunchCombo();
    EXPECT_TRUE(arena.RunUntil([&] { return w->_throwed; }, 90));
    return w;
  }

  fightertest::FighterArena arena;
  CharacterControl* player = nullptr;
  CharacterControl* enemy = nullptr;
};

// ---- every template, lying and picked ----

struct TemplateCase {
  int type;
  Hand hand;       // the hand it ends up in when picked with empty hands
  // 1 stands for the right hand and 0 for both; the left hand would be -1, which no weapon gets
  // when the hands are empty.
  float pickHand;  // the pose the animator is asked for
  // Whether the template carries a second, ruined model. Without one _broken is null.
  bool hasBroken;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class EachWeapon : public WeaponItems, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(EachWeapon, LiesShiningIsPickedIntoItsHandsAndStopsShining) {
  const TemplateCase& c = GetParam();
  Weapons* w = Lay(c.type, Vec3(0, 0.1f, 0.4f));
  EXPECT_TRUE(Listed(arena.manager->_allWeapons, w));
  EXPECT_TRUE(Listed(arena.manager->_availableWeapons, w));
  EXPECT_GT(Glow(w), 0.0f);
  // Comparing the pointer with the table catches a template that lost its broken model as well as
  // one that gained one by mistake.
  EXPECT_EQ(w->_broken != nullptr, c.hasBroken);
  if (w->_broken) {
    EXPECT_FALSE(w->_broken->activeSelf());
  }
  arena.Frames(30);  // it settles on the ground instead of falling through
  EXPECT_GT(w->transform()->position().y, -0.05f);
  EXPECT_LT(w->transform()->position().y, 0.2f);

  player->PunchCombo();
  // Checked before any frame runs: the punch itself chooses the weapon, the state and the pose.
  // The hand and the parent are checked only after Idle, because the clip puts the weapon in the
  // holder on its way.
  EXPECT_EQ(player->_state, AnimStates::PICK);
  EXPECT_FLOAT_EQ(player->_animator->GetFloat("PickHand"), c.pickHand);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(w->holdedHand, c.hand);
  // Two-handed weapons hang on the right-hand holder too, so this holds for Hand::Both as well.
  EXPECT_EQ(w->transform()->parent(), player->RightHandWeaponHolder);
  EXPECT_FLOAT_EQ(Glow(w), 0.0f);
  EXPECT_FLOAT_EQ(w->_currentDamage, w->_damage * player->_weaponDamageMuliplyer);
  // The count must be asserted before the next line reads element 0.
  ASSERT_EQ(Weapon("pick").size(), 1u);
  EXPECT_EQ(Weapon("pick")[0][game::trace::field::kObj], "Player");
}

INSTANTIATE_TEST_SUITE_P(
    Templates, EachWeapon,
    ::testing::Values(TemplateCase{kBat, Hand::Both, 0.0f, true}, TemplateCase{kWrench, Hand::Right, 1.0f, false},
                      TemplateCase{kCrowbar, Hand::Right, 1.0f, false}, TemplateCase{kHammer, Hand::Right, 1.0f, true},
                      TemplateCase{kMallet, Hand::Both, 0.0f, true}, TemplateCase{kKnife, Hand::Right, 1.0f, false},
                      TemplateCase{kGun, Hand::Right, 1.0f, false}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) {
      // gtest allows only letters, digits and underscores in a case name, and the names must be
      // unique; the first character of each configured name is cut off to fit.
      return game::Config::WeaponNames[static_cast<size_t>(info.param.type)].substr(1);
    });

// ---- hands ----

TEST_F(WeaponItems, NothingJoinsATwoHandedWeapon) {
  PickUp(kMallet);
  Weapons* knife = Lay(kKnife, Vec3(0, 0.1f, 0.3f));
  // Shows that the knife is within reach, so the refusal below comes from the full hands and not
  // from the distance.
  ASSERT_EQ(player->_weaponsInRange.size(), 1u);
  // CanPickWeapon is more than a question: when it succeeds it also starts the pick-up. That is
  // why the knife's _picked flag and the number of held weapons are checked after it.
  EXPECT_FALSE(player->CanPickWeapon());
  EXPECT_FALSE(knife->_picked);
  EXPECT_EQ(player->_holdedWeaopons.size(), 1u);
}

TEST_F(WeaponItems, AThirdWeaponIsRefused) {
  PickUp(kKnife);
  PickUp(kWrench);
  Weapons* hammer = Lay(kHammer, Vec3(0, 0.1f, 0.3f));
  // The hammer needs one hand and lies in reach, so the only thing against it is that knife and
  // wrench already fill both hands.
  ASSERT_EQ(player->_weaponsInRange.size(), 1u);
  EXPECT_FALSE(player->CanPickWeapon());
  EXPECT_FALSE(hammer->_picked);
  EXPECT_EQ(player->_holdedWeaopons.size(), 2u);
}

TEST_F(WeaponItems, TwoWeaponsSwingInTurnStartingWithTheFirstPicked) {
  Weapons* knife = PickUp(kKnife);
  Weapons* wrench = PickUp(kWrench);
  // The right hand was taken by the knife, so the wrench goes to the left. The turn order below
  // relies on both being held.
  ASSERT_EQ(wrench->holdedHand, Hand::Left);
  std::vector<Weapons*> swung;
  for (int i = 0; i < 4; ++i) {
    player->PunchCombo();
    // Read right after the punch, which has already chosen the weapon. Waiting for idle before the
    // next one makes each punch a swing of its own: passes 0 and 2 give the knife, 1 and 3 the
    // wrench.
    swung.push_back(player->_usedWeapon);
    ASSERT_TRUE(Idle());
  }
  EXPECT_EQ(swung, (std::vector<Weapons*>{knife, wrench, knife, wrench}));
}

TEST_F(WeaponItems, AWeaponInTheOffHandHitsFromTheOtherSide) {
  PickUp(kKnife);
  Weapons* wrench = PickUp(kWrench);  // left hand: its swings were made for the right
  Hold(enemy, 1.0f);
  // Index 1 is the second weapon held, so this punch skips the knife's turn and swings the wrench.
  player->_switchHandInd = 1;
  player->PunchCombo();
  ASSERT_EQ(player->_usedWeapon, wrench);
  ASSERT_TRUE(arena.RunUntil([&] { return arena.Count(game::trace::kReaction) > 0; }, 60));
  // The wrench's swing is authored as Right, but from the left hand it reaches the enemy as Left.
  // The next check shows that only the copy used for this blow was turned over; changing the
  // weapon's own data would flip it again at every swing.
  EXPECT_EQ(enemy->_currentAttackObject._attackDirection, game::AttackDirection::Left);
  EXPECT_EQ(wrench->_weaponAttacks[0]._attackDirection, game::AttackDirection::Right);
}

// ---- wear ----

TEST_F(WeaponItems, ALastUseOnALyingFighterIsNotCounted) {
  Weapons* wrench = PickUp(kWrench);
  // With one use left, a counted blow would bring the count to 0 and record a wear event, so
  // either check at the end would notice it.
  wrench->_useCount = 1;
  for (auto& a : wrench->_weaponAttacks) a._attackType = game::AttackType::GroundAttack;  // it reaches the floor
  Hold(enemy, 1.0f);
  game::AttackO blow;
  blow.Attack._animation.path = "Fighter/Haymaker";
  blow._knockDown = true;
  enemy->_attackDirection = -1;
  // The enemy is knocked down directly, without the player swinging, so the wrench is still unused
  // when the real blow comes.
  enemy->MakeReaction(blow, 1.0f, nullptr, false, true);
  ASSERT_TRUE(arena.RunUntil([&] { return enemy->_state == AnimStates::KNOCKDOWN; }, 200));
  // Taken after the knock-down, so whatever that recorded is left out and the difference is the
  // wrench's blow alone.
  const int before = arena.Count(game::trace::kReaction);
  player->PunchCombo();
  ASSERT_TRUE(Idle());
  EXPECT_EQ(arena.Count(game::trace::kReaction), before + 1);  // it was struck
  EXPECT_EQ(wrench->_useCount, 1);
  EXPECT_TRUE(Weapon("wear").empty());
}

struct LastUseCase {
  const char* name;
  int type;
  bool breaks;
};

class LastUse : public WeaponItems, public ::testing::WithParamInterface<LastUseCase> {};

TEST_P(LastUse, TheLastLandedUseWearsItOutAndTheNextPunchThrowsIt) {
  Weapons* w = PickUp(GetParam().type);
  w->_useCount = 1;
  Hold(enemy, 1.0f);
  player->PunchCombo();
  ASSERT_TRUE(Idle());
  EXPECT_EQ(w->_useCount, 0);
  EXPECT_EQ(Weapon("wear").size(), 1u);
  // Wearing out and breaking are separate events: both weapons record one wear, but only the bat,
  // which has a broken model to show, records a break.
  EXPECT_EQ(Weapon("break").size(), GetParam().breaks ? 1u : 0u);
  // Child 0 is the whole model. It is hidden exactly when the broken one takes its place; the
  // wrench keeps its only model.
  EXPECT_EQ(w->transform()->GetChild(0)->gameObject()->activeSelf(), !GetParam().breaks);
  if (w->_broken) {
    EXPECT_EQ(w->_broken->activeSelf(), GetParam().breaks);
  }
  EXPECT_EQ(arena.SoundsNamed("WoodBreak"), GetParam().breaks ? 1 : 0);
  EXPECT_EQ(w->transform()->parent(), player->RightHandWeaponHolder);  // still in hand
  player->PunchCombo();
  // The weapon to throw is chosen with the punch, while _throwed turns true only when the clip
  // lets go, so the first is checked at once and the second is waited for.
  EXPECT_EQ(player->_throwedWeapon, w);
  ASSERT_TRUE(arena.RunUntil([&] { return w->_throwed; }, 60));
}

INSTANTIATE_TEST_SUITE_P(Models, LastUse,
                         ::testing::Values(LastUseCase{"BatWithABrokenModel", kBat, true},
                                           LastUseCase{"WrenchWithout", kWrench, false}),
                         testsupport::ByName());

// ---- the gun ----

TEST_F(WeaponItems, TheGunFiresWithAFlashAndASoundAndHitsFromAfar) {
  Weapons* gun = PickUp(kGun);
  // 4.5 is far past the 1.0 at which the other weapons are tested, so a hit here can only come
  // from the shot.
  Hold(enemy, 4.5f);
  player->PunchCombo();
  ASSERT_TRUE(arena.RunUntil([&] { return !Weapon("fire").empty(); }, 30));
  EXPECT_TRUE(gun->_attackEffect->activeSelf());
  EXPECT_EQ(arena.SoundsNamed("GunShot"), 1);
  ASSERT_TRUE(Idle());
  ASSERT_EQ(arena.Count(game::trace::kReaction), 1);
  EXPECT_EQ(Trace::Events(game::trace::kReaction)[0][game::trace::field::kObj], Trace::NameOf(enemy->gameObject()));
  EXPECT_FLOAT_EQ(Weapon("fire")[0][game::trace::field::kDamage].get<float>(),
                  gun->_damage * player->_weaponDamageMuliplyer);
}

// ---- throws ----

TEST_F(WeaponItems, AWeaponThrownPointBlankDropsAtTheThrowersFeetAndStillHits) {
  // The enemy is placed before the throw, so the weapon meets it right after leaving the hand.
  Hold(enemy, 0.7f);
  Weapons* w = ThrowSpent(kWrench);
  ASSERT_TRUE(arena.RunUntil([&] { return !w->_throwed; }, 300));
  EXPECT_EQ(arena.Count(game::trace::kReaction), 1);
  // At the thrower's feet: well short of the 3 a free throw flies (its bounce off the ground
  // lands a little differently from one compiler's float rounding to another's).
  EXPECT_LT(std::abs(w->transform()->position().z), 1.5f);
  ASSERT_EQ(Weapon("land").size(), 1u);
}

TEST_F(WeaponItems, AThrowIntoTheOpenFliesFarAndLands) {
  Hold(enemy, -20.0f);  // nobody in the way
  Weapons* w = ThrowSpent(kWrench);
  ASSERT_TRUE(arena.RunUntil([&] { return !w->_throwed; }, 300));
  EXPECT_GT(w->transform()->position().z, 3.0f);
  EXPECT_EQ(arena.Count(game::trace::kReaction), 0);
}

TEST_F(WeaponItems, OneThrowHitsTwoFightersInOnePassOnceEach) {
  CharacterControl* second = arena.Enemy("Fighters/Enemy/Thug", Vec3(1.0f, 0, 6));
  Tough(second);
  // The two are moved to x -1 and 1 first; Hold then changes only z, which leaves them side by
  // side at 2.5 with the line of flight between them.
  enemy->_myTransform->SetPosition(Vec3(-1.0f, 0, 6));
  Hold(enemy, 2.5f);
  Hold(second, 2.5f);
  Weapons* w = ThrowSpent(kBat);
  ASSERT_TRUE(arena.RunUntil([&] { return !w->_throwed; }, 300));
  std::vector<std::string> hit;
  for (const auto& e : Trace::Events(game::trace::kReaction)) hit.push_back(e[game::trace::field::kObj]);
  std::sort(hit.begin(), hit.end());
  std::vector<std::string> both = {Trace::NameOf(enemy->gameObject()), Trace::NameOf(second->gameObject())};
  std::sort(both.begin(), both.end());
  // Sorted names are compared because the order of the hits does not matter. Equal lists also mean
  // exactly two reactions, so nobody was struck twice.
  EXPECT_EQ(hit, both);
  // Equal frames prove that one pass of the hit check took both fighters, and that the first hit
  // did not end it.
  EXPECT_EQ(Trace::Events(game::trace::kReaction)[0][game::trace::field::kFrame],
            Trace::Events(game::trace::kReaction)[1][game::trace::field::kFrame]);
}

struct CrateCase {
  const char* name;
  Vec3 at;          // where the crate stands, ahead of the thrower
  float landsUpTo;  // the weapon comes down no farther than this
};
// gtest finds this overload by the argument's type and prints the name instead of the raw bytes.
void PrintTo(const CrateCase& c, std::ostream* os) { *os << c.name; }

class ThrownAtACrate : public WeaponItems, public ::testing::WithParamInterface<CrateCase> {};

TEST_P(ThrownAtACrate, TheWeaponBreaksItAndBouncesOff) {
  const CrateCase& c = GetParam();
  Hold(enemy, -20.0f);  // nobody else in the way
  Weapons* w = PickUp(kWrench);
  // The crate is placed only once the wrench is in the hand, so it cannot disturb the pick-up.
  // That is also why the steps of ThrowSpent are written out here.
  auto* crate = platform::Resources::Spawn("Breakables/WoodenCrate", c.at, platform::Identity())
                    ->GetComponent<game::BreakableObj>();
  arena.Frames(2);
  w->_useCount = 0;
  player->PunchCombo();
  ASSERT_TRUE(arena.RunUntil([&] { return w->_throwed; }, 90));
  ASSERT_TRUE(arena.RunUntil([&] { return !w->_throwed; }, 300));
  // A broken crate is switched off and not destroyed, so the pointer can still be read.
  EXPECT_FALSE(crate->gameObject()->activeSelf());
  const auto breaks = Trace::Events(game::trace::kBreak);
  ASSERT_EQ(breaks.size(), 1u);
  // The break is credited to the weapon and not to the fighter who threw it.
  EXPECT_EQ(breaks[0][game::trace::field::kBy], w->gameObject()->name);
  EXPECT_LT(w->transform()->position().z, c.landsUpTo) << "a throw into the open flies past 3";
  EXPECT_TRUE(Listed(arena.manager->_availableWeapons, w)) << "it lies to be picked again";
}

INSTANTIATE_TEST_SUITE_P(Distances, ThrownAtACrate,
                         ::testing::Values(
                             // A weapon thrown from the raised hand flies over a crate near by and
                             // meets one where it comes down.
                             CrateCase{"WhereItComesDown", Vec3(0, 0, 5.8f), 5.8f},
                             CrateCase{"PointBlankAtHandHeight", Vec3(0, 1.4f, 0.9f), 1.2f}),
                         [](const ::testing::TestParamInfo<CrateCase>& info) { return info.param.name; });

TEST_F(WeaponItems, OneThrowLeftVanishesAfterLandingTwoCanBePickedOnceMore) {
  Weapons* bat = ThrowSpent(kBat);  // two throws
  ASSERT_TRUE(arena.RunUntil([&] { return !bat->_throwed; }, 300));
  EXPECT_TRUE(Listed(arena.manager->_availableWeapons, bat));
  EXPECT_GT(Glow(bat), 0.0f);
  // Hold places the player 0.3 short of the bat but leaves the body kinematic, so the next line
  // undoes that. The two frames after it let the bat come into reach before the punch.
  Hold(player, bat->transform()->position().z - 0.3f);
  player->_myRigidbody->SetKinematic(false);
  arena.Frames(2);
  player->PunchCombo();
  ASSERT_TRUE(Idle());
  ASSERT_TRUE(bat->_picked);
  // Makes the next punch a throw again, whatever count the bat was picked up with.
  bat->_useCount = 0;
  player->PunchCombo();
  ASSERT_TRUE(arena.RunUntil([&] { return bat->_throwed; }, 90));
  ASSERT_TRUE(arena.RunUntil([&] { return !bat->_throwed; }, 300));
  // The bat leaves both lists at the landing, so it can't be picked while it blinks. The object
  // itself stays active until the blinking ends, hence the longer wait below.
  EXPECT_FALSE(Listed(arena.manager->_availableWeapons, bat));
  EXPECT_FALSE(Listed(arena.manager->_allWeapons, bat));
  EXPECT_EQ(Weapon("vanish").size(), 1u);
  ASSERT_TRUE(arena.RunUntil([&] { return !bat->gameObject()->activeSelf(); }, 240));  // blinked away
}

TEST_F(WeaponItems, APoweredUpThrowDoesTwiceTheThrowDamageTimesTechnique) {
  player->_weaponDamageMuliplyer = 1.5f;
  Weapons* knife = PickUp(kKnife);
  knife->_useCount = 0;
  // Any value above the normal speed marks the fighter as powered up; the 1.2 is not a factor of
  // the damage. With technique 1.5 the result is 2 * 1.5 = 3 times the throw damage.
  player->_powerUpSpeedMultiplyer = 1.2f;
  player->PunchCombo();
  // The damage is fixed when the throw starts, and the event recorded at the release must carry
  // the same value.
  EXPECT_FLOAT_EQ(knife->_currentDamage, 2.0f * knife->_throwDamage * 1.5f);
  ASSERT_TRUE(arena.RunUntil([&] { return !Weapon("throw").empty(); }, 90));
  EXPECT_FLOAT_EQ(Weapon("throw")[0][game::trace::field::kDamage].get<float>(), 2.0f * knife->_throwDamage * 1.5f);
}

// ---- landing sound and bounds ----

struct FallCase {
  const char* name;
  float height;
  bool sounds;
};

class Landing : public WeaponItems, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Landing, OnlyALandingFasterThanFourMakesASound) {
  // z -4 lies behind the player and away from the enemy, so the weapon meets nothing but the
  // ground. From 0.5 m it arrives at about 3.1 m/s, from 2.5 m at about 7, in well under the 1.5
  // seconds given.
  Lay(kWrench, Vec3(0, GetParam().height, -4.0f));
  arena.Seconds(1.5f);
  EXPECT_EQ(arena.SoundsNamed("MetalDrop"), GetParam().sounds ? 1 : 0);
}

// 4 m/s is reached after a fall of 0.82 m.
INSTANTIATE_TEST_SUITE_P(Heights, Landing,
                         ::testing::Values(FallCase{"FromKneeHeight", 0.5f, false},
                                           FallCase{"FromAboveTheHead", 2.5f, true}),
                         testsupport::ByName());

struct EdgeCase {
  const char* name;
  bool specialBoss;
  Vec3 at;
  // The height is not compared, so y is left at 0 in the cases.
  Vec3 held;  // where it ends up: x and z
};

class ArenaEdge : public WeaponItems, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ArenaEdge, ALyingWeaponIsHeldInsideTheBounds) {
  platform::GameObject* design = arena.world.scene().CreateGameObject("Design");
  auto* level = design->AddComponent<game::LevelDesignScript>();
  level->_specialBossScene = GetParam().specialBoss;
  arena.manager->_levelDesignScript = level;
  // _up and _down bound x, with _up the smaller value, and _left and _right bound z. They must be
  // set before the weapon is laid, because it is held inside them from its first frames.
  arena.manager->_up = -2.0f;
  arena.manager->_down = 2.0f;
  arena.manager->_left = -10.0f;
  arena.manager->_right = 10.0f;
  Weapons* w = Lay(kWrench, GetParam().at);
  arena.Frames(30);
  EXPECT_NEAR(w->transform()->position().x, GetParam().held.x, 1e-3f);
  EXPECT_NEAR(w->transform()->position().z, GetParam().held.z, 1e-3f);
}

// Across the level x is cut to the bound itself: 3.5 becomes 2 and -2.6 becomes -2. Along it an
// ordinary level sets no limit, so 10.5 stays, while a boss arena stops weapons 1 inside its ends:
// 10.5 becomes 9 and -10.2 becomes -9.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ArenaEdge,
    ::testing::Values(EdgeCase{"PastTheFarSide", false, Vec3(3.5f, 0.1f, -3), Vec3(2.0f, 0, -3)},
                      EdgeCase{"PastTheNearSide", false, Vec3(-2.6f, 0.1f, -3), Vec3(-2.0f, 0, -3)},
                      EdgeCase{"PastTheRightEndOfAnOrdinaryLevel", false, Vec3(0, 0.1f, 10.5f), Vec3(0, 0, 10.5f)},
                      EdgeCase{"PastTheRightEndOfABossArena", true, Vec3(0, 0.1f, 10.5f), Vec3(0, 0, 9.0f)},
                      EdgeCase{"PastTheLeftEndOfABossArena", true, Vec3(0, 0.1f, -10.2f), Vec3(0, 0, -9.0f)}),
    testsupport::ByName());

}  // namespace
