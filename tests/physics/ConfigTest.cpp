// The layer collision matrix from physics.json and the designer fields of the components.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetError.h"
#include "platform/assets/FactoryRegistry.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

int L(const char* name) { return LayerMask::NameToLayer(name); }

TEST(PhysicsConfig, TheProjectMatrixSeparatesEffectsFromTheWorld) {
  testsupport::TestWorld world;  // loads assets/physics.json
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L("Effect"), L("Environment")));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L("Player"), L("Effect")));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L("Effect"), L("Effect")));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L("Default"), L("UI")));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(L("Player"), L("Enemy")));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(L("Player"), L("Environment")));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(L("UI"), L("Environment")));
}

TEST(PhysicsConfig, ARunTimeChangeIsUndoneByTheNextConfiguration) {
  testsupport::TestWorld world;
  // Written as Player against Enemy and read back as Enemy against Player: one setting holds for
  // both orders.
  Physics::IgnoreLayerCollision(L("Player"), L("Enemy"));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L("Enemy"), L("Player")));
  Physics::IgnoreLayerCollision(L("Player"), L("Enemy"), false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(L("Enemy"), L("Player")));
  // The call above left the pair colliding, so the ignore seen next can come only from this
  // document. Effect against Environment, ignored by the project file but not listed here,
  // collides again: a configuration replaces the matrix instead of adding to it.
  ConfigurePhysics(Json::parse(R"({"layers": [], "ignore": [["Player", "Enemy"]]})"));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L("Player"), L("Enemy")));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(L("Effect"), L("Environment")));
}

// A document that parses as JSON but is no valid matrix. The error must carry exactly this path,
// while mentions need only occur somewhere in its expected text.
struct BadMatrix {
  const char* name;
  const char* doc;
  const char* path;
  const char* mentions;
};

void PrintTo(const BadMatrix& c, std::ostream* os) { *os << c.doc; }

class BadMatrixFile : public ::testing::TestWithParam<BadMatrix> {};

TEST_P(BadMatrixFile, IsAnErrorNamingTheFileAndPathAndLeavesTheMatrixAlone) {
  testsupport::TestWorld world;
  try {
    ConfigurePhysics(Json::parse(GetParam().doc));
    // FAIL returns from the test at once, so the matrix checks at the end run only after a refused
    // document.
    FAIL() << "accepted " << GetParam().doc;
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file, "physics.json");
    EXPECT_EQ(e.jsonPath, GetParam().path);
    EXPECT_NE(e.expected.find(GetParam().mentions), std::string::npos) << e.what();
  }
  // Two of the documents open with a good Player and Enemy pair before the bad entry. That pair
  // must still collide here, which shows that no part of a refused document takes hold.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L("Effect"), L("Environment")));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(L("Player"), L("Enemy")));
}

// Indices in the paths count from zero: "Palyer" is the first name of the second pair, hence
// $.ignore[1][0]. A number is refused where a layer name is due.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMatrixFile,
    ::testing::Values(BadMatrix{"NotAList", R"({"ignore": {"Effect": "Default"}})", "$.ignore", "array"},
                      BadMatrix{"OneLayer", R"({"ignore": [["Player", "Enemy"], ["Player"]]})", "$.ignore[1]", "pair"},
                      BadMatrix{"ThreeLayers", R"({"ignore": [["Player", "Enemy", "Item"]]})", "$.ignore[0]", "pair"},
                      BadMatrix{"MisspeltLayer", R"({"ignore": [["Player", "Enemy"], ["Palyer", "Enemy"]]})",
                                "$.ignore[1][0]", "\"Palyer\""},
                      BadMatrix{"LayerNumber", R"({"ignore": [["Player", 7]]})", "$.ignore[0][1]", "layer named"}),
    testsupport::ByName());

// The component name is chosen from T at compile time, and a type not listed falls through to
// SphereCollider, so testing another component means adding its branch first. An AssetError from
// the decoder passes through to the caller.
template <class T>
void DecodeFields(const char* json, T& out) {
  const ComponentRegistry::Info* info =
      ComponentRegistry::Find(std::is_same_v<T, Rigidbody>         ? "Rigidbody"
                              : std::is_same_v<T, BoxCollider>     ? "BoxCollider"
                              : std::is_same_v<T, CapsuleCollider> ? "CapsuleCollider"
                                                                   : "SphereCollider");
  ASSERT_NE(info, nullptr);
  // The name given here is the file an AssetError reports, which the bad constraint cases compare.
  DecodeContext ctx("templates/Test.json", nullptr);
  info->decode(Json::parse(json), out, ctx);
}

TEST(PhysicsFields, DesignerValuesReachTheComponents) {
  testsupport::TestWorld world;
  Rigidbody rb;
  DecodeFields(R"({"mass": 70, "drag": 0.5, "angularDrag": 1, "isKinematic": true, "useGravity": false,
                   "constraints": ["FreezeRotation", "FreezePositionX"]})",
               rb);
  EXPECT_FLOAT_EQ(rb.mass(), 70.0f);
  EXPECT_FLOAT_EQ(rb.drag(), 0.5f);
  EXPECT_FLOAT_EQ(rb.angularDrag(), 1.0f);
  EXPECT_TRUE(rb.isKinematic());
  EXPECT_FALSE(rb.useGravity());
  EXPECT_EQ(rb.constraints(), FreezeRotation | FreezePositionX);
  // A number is read as flag bits. Decoding into the same body again replaces the flags: 16 yields
  // FreezeRotationX alone, with FreezePositionX from the list gone.
  DecodeFields(R"({"constraints": 16})", rb);
  EXPECT_EQ(rb.constraints(), FreezeRotationX);
  DecodeFields(R"({"constraints": "FreezeAll"})", rb);
  EXPECT_EQ(rb.constraints(), FreezeAll);

  CapsuleCollider capsule;
  DecodeFields(R"({"isTrigger": true, "center": [0, 1, 0], "radius": 0.3, "height": 1.8, "direction": 2})", capsule);
  EXPECT_TRUE(capsule.isTrigger);
  EXPECT_EQ(capsule.center, Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_FLOAT_EQ(capsule.radius, 0.3f);
  EXPECT_FLOAT_EQ(capsule.height, 1.8f);
  EXPECT_EQ(capsule.direction, 2);
  BoxCollider box;
  DecodeFields(R"({"size": [1, 2, 3]})", box);
  EXPECT_EQ(box.size, Vec3(1.0f, 2.0f, 3.0f));
  SphereCollider sphere;
  DecodeFields(R"({"radius": 2})", sphere);
  EXPECT_FLOAT_EQ(sphere.radius, 2.0f);
}

TEST(PhysicsFields, BadConstraintsNameThePath) {
  testsupport::TestWorld world;
  struct Case {
    const char* json;
    const char* path;
  };
  // A bad name in a list is reported at its own element, here index 1, while a refused number or
  // boolean is reported at the field. An unknown key is an error too, at the path of that key.
  const Case cases[] = {
      {R"({"constraints": ["FreezeRotationX", "FreezeRotationW"]})", "$.constraints[1]"},
      {R"({"constraints": 4096})", "$.constraints"},
      {R"({"constraints": true})", "$.constraints"},
      {R"({"massive": 3})", "$.massive"},
  };
  for (const Case& c : cases) {
    Rigidbody rb;
    try {
      DecodeFields(c.json, rb);
      // Unlike FAIL this does not return, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const AssetError& e) {
      EXPECT_EQ(e.jsonPath, c.path) << c.json;
      EXPECT_EQ(e.file, "templates/Test.json");
    }
  }
}

TEST(PhysicsFields, ConstructorsLeaveTheSceneAloneAndCollidersCountUp) {
  BoxCollider a;  // no engine, no scene: constructing must work anywhere
  SphereCollider b;
  EXPECT_LT(a.serial(), b.serial());
  EXPECT_EQ(a.state(), nullptr);
  Rigidbody rb;
  EXPECT_EQ(rb.state(), nullptr);
  // state() is null, yet the velocity must be readable again, so keeping it cannot depend on a
  // body in a world.
  rb.SetVelocity(Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(rb.velocity(), Vec3(1.0f, 2.0f, 3.0f));
  rb.AddForce(Vec3(100.0f));  // outside a world: nothing happens, nothing breaks
  EXPECT_EQ(rb.velocity(), Vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
