/*
 * Loads the game's fighter templates and checks the data decoded from them, the values set-up
 * derives from that data, and the errors reported for broken data. The template tests spawn
 * fighters inside a FighterArena, while the bad-data test builds its own asset directory and
 * engine, because it has to plant faulty files first. The animation event tests at the end call
 * the event receiver and the state hook directly or by message, then read the fighter's state, hit
 * effect and position.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/assets/Template.h"

#include <fstream>
#include <set>

#include "FighterArena.h"
#include "enemy/EnemyControl.h"
#include "fighter/AnimationEvents.h"
#include "fighter/ChangeState.h"
#include "fighter/CharacterControl.h"
#include "meta/Config.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetError.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerControl.h"
#include "scenes/GameSetup.h"
#include "support/TempDir.h"

using game::AnimStates;
using game::CharacterControl;
using platform::Vec3;

TEST(FighterDataTest, EveryFighterTemplateLoadsWithCompleteData) {
  fightertest::FighterArena arena;
  const char* fighters[] = {"Fighters/Player/Kenji", "Fighters/Player/Mia", "Fighters/Enemy/Thug",
                            "Fighters/Enemy/Brawler", "Fighters/Enemy/Kicker"};
  std::set<float> speeds;
  for (const char* path : fighters) {
    platform::GameObject* o = platform::Resources::Spawn(path, Vec3(0), platform::Identity());
    auto* cc = o->GetComponent<CharacterControl>();
    // Stops the test on failure, since the lines below dereference the component.
    ASSERT_NE(cc, nullptr) << path;
    EXPECT_GE(cc->_punches.size(), 3u) << path;
    EXPECT_GE(cc->_kicks.size(), 2u) << path;
    for (const auto& set : cc->_punches) EXPECT_TRUE(set->_comboStyle) << path;
    EXPECT_TRUE(cc->_reactions.valid()) << path;
    EXPECT_NE(cc->RightHandWeaponHolder, nullptr) << path;
    EXPECT_NE(o->GetComponentInChildren<game::AnimationEvents>(), nullptr) << path;
    // The expected layer follows from the control component: a template with a PlayerControl
    // belongs on the Player layer, the others on Enemy.
    const bool isPlayer = o->GetComponent<game::PlayerControl>() != nullptr;
    EXPECT_EQ(o->layer, platform::LayerMask::NameToLayer(isPlayer ? "Player" : "Enemy")) << path;
    speeds.insert(cc->_speed);
  }
  // The set drops duplicates, so of the five fighters two may share a speed; four distinct values
  // are enough.
  EXPECT_GE(speeds.size(), 4u);  // the fighters move at different speeds
}

TEST(FighterDataTest, SetUpDerivesStatsPrefixesAndFacing) {
  fightertest::FighterArena arena;
  CharacterControl* mia = arena.Player("Fighters/Player/Mia");
  auto* pc = mia->GetComponent<game::PlayerControl>();
  EXPECT_EQ(mia->_femalePrefix, "F");
  EXPECT_FLOAT_EQ(mia->_maximumHealth, pc->_healthU);
  EXPECT_FLOAT_EQ(mia->_currentHealth, pc->_healthU);
  // With a punch power of 30 and a kick power of 24, a punch does 10, a kick 12 and a grab their
  // mean, 11.
  EXPECT_FLOAT_EQ(mia->_punchDamage, pc->_punchPowerU / 3.0f);
  EXPECT_FLOAT_EQ(mia->_kickDamage, pc->_kickPowerU * 0.5f);
  EXPECT_FLOAT_EQ(mia->_grabDamage, (mia->_punchDamage + mia->_kickDamage) * 0.5f);
  EXPECT_EQ(mia->_direction, 1);
  EXPECT_EQ(mia->HitLayerMask, platform::LayerMask::GetMask({"Enemy", "DestroyableObject"}));
  ASSERT_NE(mia->powerUpEffectLeft, nullptr);
  EXPECT_FALSE(mia->powerUpEffectLeft->activeSelf());
  EXPECT_EQ(mia->powerUpEffectRight->transform()->parent(), mia->RightHandWeaponHolder);
  EXPECT_NE(mia->_ShadowTransform, nullptr);
  // The shadow has no parent, so it does not inherit the fighter's movement or rotation.
  EXPECT_EQ(mia->_ShadowTransform->parent(), nullptr);
  EXPECT_FALSE(mia->HitEffect->activeSelf());

  CharacterControl* thug = arena.Enemy("Fighters/Enemy/Thug");
  EXPECT_EQ(thug->_femalePrefix, "");
  EXPECT_EQ(thug->_direction, -1);
  // Facing -1 goes with a model rotation of 180 degrees, so the enemy starts already turned rather
  // than blending round.
  EXPECT_FLOAT_EQ(thug->_rot, 180.0f);
  EXPECT_EQ(thug->HitLayerMask, platform::LayerMask::GetMask({"Player", "DestroyableObject"}));
  const auto& names = game::Config::MaleNames;
  // Checks membership only, so whichever name was picked from the list passes.
  EXPECT_NE(std::find(names.begin(), names.end(), thug->GetComponent<game::EnemyControl>()->_name), names.end());
}

TEST(FighterDataTest, AnEnemyNameFromTheTemplateIsKept) {
  fightertest::FighterArena arena;
  platform::GameObject* o = platform::Resources::Spawn("Fighters/Enemy/Kicker", Vec3(0), platform::Identity());
  auto* ec = o->GetComponent<game::EnemyControl>();
  ec->_name = "Rose";
  // The enemy is spawned without the arena's helper, so its target is filled in by hand before
  // AwakeProc runs; its own CharacterControl serves for that.
  ec->_playerCharacterControl = o->GetComponent<CharacterControl>();
  ec->AwakeProc();
  EXPECT_EQ(ec->_name, "Rose");
}

TEST(FighterDataTest, BadAttackAndReactionDataIsAClearLoadError) {
  // The file is a path below "fighter" without its extension, and each fragment must occur
  // somewhere in the error text.
  struct Case {
    const char* file;
    const char* json;
    std::vector<std::string> fragments;
  };
  // The three faults are a list that is too short, an attack type outside the accepted names, and
  // a reaction set that lacks required fields. The expected texts name the file, and for the
  // attack sets the JSON path too, so that a data author can find the spot.
  const Case cases[] = {
      {"attacks/Empty",
       R"({"_comboStyle": true, "_attacks": []})",
       {"fighter/attacks/Empty.json", "$._attacks", "at least one attack"}},
      {"attacks/BadType",
       R"({"_attacks": [{"Attack": {"_animation": "Fighter/Jab"}, "_attackType": "Kick", "CollSize": [1, 1]}]})",
       {"fighter/attacks/BadType.json", "$._attacks[0]._attackType", "\"FaceAttack\""}},
      {"reactions/Hole", R"({"_leftFaceWeak": []})", {"fighter/reactions/Hole.json", "required field"}},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    // Every case works on a fresh copy of the default assets, so a planted fault cannot reach the
    // shared assets or the next case.
    std::filesystem::copy(OA_DEFAULT_ASSETS, dir.path(), std::filesystem::copy_options::recursive);
    const auto file = dir.path() / "fighter" / (std::string(c.file) + ".json");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the engine reads it.
    std::ofstream(file) << c.json;
    // "attacks/Empty" gives the set name "Empty", and its "attacks" prefix selects the field to
    // override below.
    const std::string set = std::filesystem::path(c.file).filename().string();
    const bool attack = std::string(c.file).rfind("attacks", 0) == 0;
    // The template inherits a working Thug and replaces one field: "_punches": ["Empty"] for the
    // first case, "_reactions": "Hole" for the last. Any load error therefore comes from the
    // planted set.
    std::ofstream(dir.path() / "templates" / "Fighters" / "Broken.json")
        << R"({"extends": "Fighters/Enemy/Thug", "components": [{"type": "CharacterControl", "fields": {)"
        << (attack ? R"("_punches": [")" + set + R"("])" : R"("_reactions": ")" + set + R"(")") << "}}]}";
    // Built after both files are written, and declared after the directory so that it is destroyed
    // before it.
    testsupport::TestWorld world(dir.path());
    game::SetUpGame(world.engine());
    std::string error;
    try {
      world.engine().resources().LoadTemplate("Fighters/Broken");
    } catch (const platform::AssetError& e) {
      error = e.what();
    }
    // If nothing was thrown the error is still empty and the fragments are not found, so a silent
    // load fails here too.
    for (const std::string& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << c.file << ": " << error;
  }
}

TEST(AnimationEventsTest, TwoHitEffectsInARowShowOneEffectAtTheSecondHeight) {
  fightertest::FighterArena arena;
  CharacterControl* thug = arena.Enemy();
  arena.Frames(2);
  auto* events = thug->_animationEvents;
  events->ShowHitEffect(1.0f);
  // The second call comes without a frame in between, so the effect is still showing and has to be
  // moved to the new height.
  events->ShowHitEffect(1.7f);
  EXPECT_TRUE(thug->HitEffect->activeSelf());
  EXPECT_NEAR(thug->HitEffect->transform()->position().y, thug->_animatorTransform->position().y + 1.7f, 1e-4f);
}

TEST(AnimationEventsTest, AForceRaisedByAClipDoesNothing) {
  fightertest::FighterArena arena;
  CharacterControl* thug = arena.Enemy();
  // Lets the fighter settle first, so that a later change of position can only be blamed on the
  // message.
  arena.Frames(20);
  const Vec3 before = thug->_myTransform->position();
  // Sent by method name, the way a clip's event reaches its object, rather than by calling a
  // method directly.
  thug->_animationEvents->gameObject()->SendMessage("AddForce", 5.0f);
  arena.Frames(10);
  EXPECT_NEAR(glm::distance(thug->_myTransform->position(), before), 0.0f, 1e-3f);
}

TEST(AnimationEventsTest, ChangeStateLeavesAHoldInPlaceOnlyWhenAskedTo) {
  fightertest::FighterArena arena;
  CharacterControl* thug = arena.Enemy();
  game::ChangeState hook;
  hook._animStates = AnimStates::PICK;
  hook._checkGrabCondition = true;
  thug->_state = AnimStates::GRABBED;
  // The hook is called by hand with an empty state info, so the result depends only on its own
  // fields and the fighter's state.
  hook.OnStateEnter(*thug->_animator, {}, 0);
  EXPECT_EQ(thug->_state, AnimStates::GRABBED);
  hook._checkGrabCondition = false;
  hook.OnStateEnter(*thug->_animator, {}, 0);
  EXPECT_EQ(thug->_state, AnimStates::PICK);
}
