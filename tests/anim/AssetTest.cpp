/*
 * Checks that bad animation assets are refused with an error that names the file, the JSON path
 * and the expectation. Tables of small broken documents go through the clip, controller and rig
 * parsers by way of one shared helper, ExpectLoadError. The remaining tests cover clip references,
 * the check of a whole asset folder, and an animator and rig spawned from a template.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include "anim/AnimFixture.h"
#include "platform/anim/AnimAssetCheck.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationClipRef.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Rig.h"
#include "platform/assets/Resources.h"
#include "platform/core/Scene.h"

using namespace animtest;
using platform::AssetError;
using platform::Json;

namespace {

// One broken document and the error it must cause. The name becomes part of the test's name, so it
// has to be unique within its suite and made of letters and digits.
struct BadDoc {
  const char* name;
  const char* json;
  const char* path;
  const char* expected;  // a fragment of the expectation
};

// Parses the document and compares all three parts of the error. The parser is passed in as a
// callable, so the suites can share the checks even though their Parse functions take different
// arguments. Each callable has to pass "the.json" as the file name, since that is what the check
// expects back.
template <class Parse>
void ExpectLoadError(const BadDoc& c, Parse parse) {
  try {
    parse(Json::parse(c.json));
    // Reached only if the parser accepted the document. Without it, a missing error would let the
    // test pass with nothing checked.
    ADD_FAILURE() << "no error for " << c.json;
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file, "the.json");
    EXPECT_EQ(e.jsonPath, c.path);
    // Only a fragment is compared, so the rest of the message can be reworded without touching the
    // tables.
    EXPECT_THAT(e.expected, ::testing::HasSubstr(c.expected));
  }
}

std::string Name(const ::testing::TestParamInfo<BadDoc>& info) { return info.param.name; }

}  // namespace

class BadClipTest : public ::testing::TestWithParam<BadDoc> {};

TEST_P(BadClipTest, NamesTheFileThePathAndTheExpectation) {
  ExpectLoadError(GetParam(), [](const Json& j) { platform::AnimationClip::Parse(j, "X", "the.json"); });
}

// The path has to point at the exact culprit. In KeysOutOfOrder that is rotation[1], the key at
// 0.2 that follows the one at 0.5, and in EventPastTheEnd it is the time 2 in a clip of length 1.
// The array in UnknownUiProperty is empty as well, yet the unknown key is what must be reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadClipTest,
    ::testing::Values(
        BadDoc{"NoLength", R"({"loop": true})", "$.length", "required"},
        BadDoc{"ZeroLength", R"({"length": 0})", "$.length", "at least 0.001"},
        BadDoc{"MisspeltKey", R"({"length": 1, "lenght": 2})", "$.lenght", "one of the keys"},
        BadDoc{"EventPastTheEnd", R"({"length": 1, "events": [{"name": "X", "time": 2}]})", "$.events[0].time",
               "from 0 to the clip's length"},
        BadDoc{"TwoArguments", R"({"length": 1, "events": [{"name": "X", "time": 0.5, "float": 1, "string": "a"}]})",
               "$.events[0]", "at most one argument"},
        BadDoc{"KeysOutOfOrder",
               R"({"length": 1, "bones": {"Hand_L": {"rotation": [{"time": 0.5, "value": [0, 0, 0]},
                                                                 {"time": 0.2, "value": [0, 0, 0]}]}}})",
               "$.bones.Hand_L.rotation[1].time", "time order"},
        BadDoc{"ShortRotation", R"({"length": 1, "bones": {"Hand_L": {"rotation": [{"time": 0, "value": [0, 0]}]}}})",
               "$.bones.Hand_L.rotation[0].value", "3 numbers"},
        BadDoc{"EmptyTrack", R"({"length": 1, "ui": {"alpha": []}})", "$.ui.alpha", "non-empty"},
        BadDoc{"UnknownUiProperty", R"({"length": 1, "ui": {"colour": []}})", "$.ui.colour", "one of the keys"}),
    Name);

// AnimTest supplies the world and the registered hook types. It is already a test class, so the
// parameter comes in through WithParamInterface; TestWithParam would bring in a second Test base.
class BadControllerTest : public AnimTest, public ::testing::WithParamInterface<BadDoc> {};

TEST_P(BadControllerTest, NamesTheFileThePathAndTheExpectation) {
  // The parser needs the resources to tell that a clip named by a state does not exist, as in the
  // MissingDefaultClip case.
  platform::Resources& resources = world.engine().resources();
  ExpectLoadError(GetParam(),
                  [&](const Json& j) { platform::AnimatorController::Parse(j, "X", "the.json", &resources); });
}

// A one-state layer with the given state fields and parameters.
#define STATE(params, fields) \
  R"({"parameters": )" params R"(, "layers": [{"name": "B", "states": [{"name": "S", )" fields "}]}]}"

// STATE puts its fields into the first state of the first layer, hence the many paths that start
// with $.layers[0].states[0]. BadHookField uses TestHook, a registered type, so it gets past the
// type check that stops UnregisteredHook and fails on the number 3 given for a string label. In
// DuplicateState the second of the two equal names is blamed, so the path has states[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerTest,
    ::testing::Values(
        BadDoc{"NoLayers", R"({"parameters": []})", "$.layers", "required"},
        BadDoc{"UnknownParameter",
               STATE("[]", R"("transitions": [{"to": "S", "conditions": [{"parameter": "Nope", "mode": "trigger"}]}])"),
               "$.layers[0].states[0].transitions[0].conditions[0].parameter", "a declared parameter"},
        BadDoc{"TriggerModeOnAFloat",
               STATE(R"([{"name": "F", "type": "float"}])",
                     R"("transitions": [{"to": "S", "conditions": [{"parameter": "F", "mode": "trigger"}]}])"),
               "$.layers[0].states[0].transitions[0].conditions[0].parameter", "a trigger parameter"},
        BadDoc{"NoThreshold",
               STATE(R"([{"name": "F", "type": "float"}])",
                     R"("transitions": [{"to": "S", "conditions": [{"parameter": "F", "mode": "greater"}]}])"),
               "$.layers[0].states[0].transitions[0].conditions[0].threshold", "required"},
        BadDoc{"UnknownDestination", STATE("[]", R"("transitions": [{"to": "Elsewhere", "hasExitTime": true}])"),
               "$.layers[0].states[0].transitions[0].to", "a state of this layer"},
        BadDoc{"TransitionWithoutCondition", STATE("[]", R"("transitions": [{"to": "S"}])"),
               "$.layers[0].states[0].transitions[0]", "conditions or an exit time"},
        BadDoc{"MissingDefaultClip", STATE("[]", R"("clip": "Test/NoSuchClip")"), "$.layers[0].states[0].clip",
               "an existing clip"},
        BadDoc{"UnregisteredHook", STATE("[]", R"("hooks": [{"type": "NoSuchHook"}])"),
               "$.layers[0].states[0].hooks[0].type", "a registered state hook type"},
        BadDoc{"BadHookField", STATE("[]", R"("hooks": [{"type": "TestHook", "fields": {"label": 3}}])"),
               "$.layers[0].states[0].hooks[0].fields.label", "a string"},
        BadDoc{"SpeedParameterNotAFloat", STATE(R"([{"name": "M", "type": "bool"}])", R"("speedParameter": "M")"),
               "$.layers[0].states[0].speedParameter", "a float parameter"},
        BadDoc{"UnknownDefaultState",
               R"({"layers": [{"name": "B", "defaultState": "Nope", "states": [{"name": "S"}]}]})",
               "$.layers[0].defaultState", "a state of this layer"},
        BadDoc{"DuplicateState", R"({"layers": [{"name": "B", "states": [{"name": "S"}, {"name": "S"}]}]})",
               "$.layers[0].states[1].name", "unique"},
        BadDoc{"BadParameterType", R"({"parameters": [{"name": "P", "type": "int"}], "layers": []})",
               "$.parameters[0].type", "one of"}),
    Name);

#undef STATE

class BadRigTest : public ::testing::TestWithParam<BadDoc> {};

TEST_P(BadRigTest, NamesTheFileThePathAndTheExpectation) {
  ExpectLoadError(GetParam(), [](const Json& j) { platform::RigDefinition::Parse(j, "the.json"); });
}

// A parent has to stand before its children in the list. In ParentListedLater, Hand at index 1
// names Arm, which comes only at index 2, so the error points at Hand's parent and not at Arm.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRigTest,
    ::testing::Values(BadDoc{"NoBones", R"({})", "$.bones", "required"},
                      BadDoc{"ParentListedLater",
                             R"({"bones": [{"name": "Hips"}, {"name": "Hand", "parent": "Arm"}, {"name": "Arm"}]})",
                             "$.bones[1].parent", "a bone listed earlier"},
                      BadDoc{"DuplicateName", R"({"bones": [{"name": "Hips"}, {"name": "Hips"}]})", "$.bones[1].name",
                             "used once"},
                      BadDoc{"LooseAttachment", R"({"bones": [{"name": "Hips"}], "attachments": [{"name": "W"}]})",
                             "$.attachments[0].parent", "the bone the attachment hangs from"}),
    Name);

TEST_F(AnimTest, AClipReferenceMustNameAnExistingClipWhenResourcesAreKnown) {
  // With resources in the context, decoding also checks that the clip's file exists.
  platform::DecodeContext checked("templates/T.json", &world.engine().resources());
  platform::AnimationClipRef ref;
  platform::Decode(Json("Test/Once"), ref, checked);
  EXPECT_EQ(ref.path, "Test/Once");
  // JSON null is a legal value and clears the reference, which still held Test/Once from the step
  // above.
  platform::Decode(Json(nullptr), ref, checked);
  EXPECT_FALSE(ref.valid());
  try {
    platform::Decode(Json("Test/NoSuchClip"), ref, checked);
    ADD_FAILURE() << "a missing clip was accepted";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file, "templates/T.json");
    // The message has to give the full file path built from the short clip name, so that the
    // reader knows which file to add.
    EXPECT_THAT(e.expected, ::testing::HasSubstr("anim/clips/Test/NoSuchClip.json"));
  }
  EXPECT_THROW(platform::Decode(Json(3), ref, checked), AssetError);
  // Without resources there is nothing to look the clip up in, so the same missing name is now
  // stored as it stands.
  platform::DecodeContext unchecked("templates/T.json", nullptr);
  platform::Decode(Json("Test/NoSuchClip"), ref, unchecked);
  EXPECT_EQ(ref.path, "Test/NoSuchClip");
}

TEST_F(AnimTest, TheFixtureAnimationAssetsPassTheFolderCheck) {
  std::vector<AssetError> errors;
  platform::CheckAnimAssets(world.engine().resources(), errors);
  // The check collects its errors and does not throw, so each bad fixture file shows up as a
  // failure of its own.
  for (const AssetError& e : errors) ADD_FAILURE() << e.what();
}

TEST(AnimAssetCheck, ReportsEveryBadFileWithItsPath) {
  // This test does not use the AnimTest fixture, whose constructor would otherwise register the
  // hook types.
  RegisterTestTypes();
  testsupport::TestWorld world(testsupport::FixturePath("anim/bad"));
  std::vector<AssetError> errors;
  platform::CheckAnimAssets(world.engine().resources(), errors);
  std::vector<std::string> where;
  for (const AssetError& e : errors) where.push_back(e.file + " " + e.jsonPath);
  // The order of the reports does not matter, but the set must match exactly: an extra error, or a
  // second one for the same file, fails the test too.
  EXPECT_THAT(where, ::testing::UnorderedElementsAre("anim/clips/Bad/Broken.json $.length",
                                                     "anim/clips/Bad/UnknownBone.json $.bones.Tail",
                                                     "anim/controllers/Bad/MissingClip.json $.layers[0].states[0].clip",
                                                     "templates/Widget.json $.components[0].fields.controller",
                                                     "templates/Posed.json $.components[0].fields.rig"));
}

TEST(AnimAssetCheck, AnimatorAndRigBuilderWorkFromTemplates) {
  testsupport::TestWorld world(testsupport::FixturePath("anim/bad"));
  platform::GameObject* o = platform::Resources::Spawn("Fine", platform::Vec3(0), platform::Identity());
  auto* animator = o->GetComponent<platform::Animator>();
  // An ASSERT, because the lines below dereference the pointer.
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->applyRootMotion);
  EXPECT_FLOAT_EQ(animator->speed, 1.5f);
  ASSERT_NE(o->transform()->FindDeep("Hips"), nullptr);
  world.Frames(1);  // the scene's animator system plays its default state
  const platform::Quat hips = o->transform()->FindDeep("Hips")->localRotation();
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped. The dot is the cosine of half the angle between the two, so 0.9999 allows a
  // difference of about 1.6 degrees from a 10 degree turn around Y.
  EXPECT_GT(std::abs(glm::dot(hips, platform::EulerDegrees(platform::Vec3(0, 10, 0)))), 0.9999f);
}
