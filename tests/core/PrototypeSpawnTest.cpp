// Spawns copy a template's decoded prototype: every copy must look like a fresh decode, with
// its references pointing into itself, and no spawn may decode designer data again.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

#include "platform/assets/Fields.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// A value whose decoder counts its calls: a spawn that decodes again shows in the count.
struct Tally {
  int value = 0;
  // Shared by the whole process and never reset here, so a test has to compare it with a count
  // taken earlier and not with a fixed number.
  static inline int decodes = 0;
};

}  // namespace

namespace platform {
// The specialisation must be in the namespace of the primary template and be declared before
// anything makes the compiler instantiate Codec<Tally>, so it stands above Puppet.
template <>
struct Codec<Tally> {
  static void Decode(const Json& j, Tally& out, DecodeContext& ctx) {
    ++Tally::decodes;
    Codec<int>::Decode(j, out.value, ctx);
  }
};
}  // namespace platform

namespace {

// An element with a reference inside it: the data names the bone by its path from the template's
// root, and a spawned copy holds a pointer to the Transform in its own tree.
struct Limb {
  std::string name;
  Transform* bone = nullptr;
  static void DescribeFields(Fields<Limb>& f) { f.Field("name", &Limb::name).Field("bone", &Limb::bone); }
};

class Gauge : public Behaviour {
 public:
  float level = 0.0f;
  static void DescribeFields(Fields<Gauge>& f) { f.Field("level", &Gauge::level); }
};

// Has a field of each kind the copy must handle: plain values, a counted value, lists, and
// references to an object, a component and, through limbs, transforms. The default health of 1
// differs from the 4 in the data, so a field that was left out shows up.
class Puppet : public Behaviour {
 public:
  float health = 1.0f;
  Tally tally;
  std::vector<Limb> limbs;
  GameObject* head = nullptr;
  Gauge* gauge = nullptr;
  std::vector<int> combo;
  static void DescribeFields(Fields<Puppet>& f) {
    f.Field("health", &Puppet::health)
        .Field("tally", &Puppet::tally)
        .Field("limbs", &Puppet::limbs)
        .Field("head", &Puppet::head)
        .Field("gauge", &Puppet::gauge)
        .Field("combo", &Puppet::combo);
  }
};

class PrototypeFixture : public ::testing::Test {
 protected:
  // The registered names must equal the "type" strings in the JSON below, and the paths in the
  // fields must match the names in the "children" tree.
  void SetUp() override {
    ComponentRegistry::Register<Puppet>("TestPuppet");
    ComponentRegistry::Register<Gauge>("TestGauge");
    std::filesystem::create_directories(dir_.path() / "templates");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test loads it.
    std::ofstream(dir_.path() / "templates" / "Puppet.json") << R"({
      "name": "Puppet",
      "components": [{"type": "TestPuppet", "fields": {
        "health": 4, "tally": 9, "head": "Body/Head", "gauge": "Body/Meter", "combo": [1, 2, 3],
        "limbs": [{"name": "left", "bone": "Body/Arm_L"}, {"name": "right", "bone": "Body/Arm_R"},
                  {"name": "none", "bone": null}]}}],
      "children": [{"name": "Body", "children": [
        {"name": "Head", "position": [0, 2, 0]},
        {"name": "Arm_L", "position": [-1, 1, 0]},
        {"name": "Arm_R", "position": [1, 1, 0]},
        {"name": "Meter", "components": [{"type": "TestGauge", "fields": {"level": 0.5}}]}]}]
    })";
  }
  // A fixture is destroyed after its test body has returned, so the folder outlives the world
  // built on its path.
  testsupport::TempDir dir_;
};

}  // namespace

TEST_F(PrototypeFixture, CopiesPointIntoThemselvesAndKeepDesignerValues) {
  testsupport::TestWorld world(dir_.path());
  GameObject* first = Resources::Spawn("Puppet", {10, 0, 0}, Identity());
  // Run-time changes to one copy must not reach the next.
  Puppet* p1 = first->GetComponent<Puppet>();
  // The changes touch a plain value, a list, a string inside a list element and a component on a
  // child, so storage shared at any of these levels would show in the second copy.
  p1->health = 0.0f;
  p1->combo.push_back(4);
  p1->limbs[0].name = "lost";
  first->transform()->Find("Body/Meter")->gameObject()->GetComponent<Gauge>()->level = 1.0f;
  GameObject* second = Resources::Spawn("Puppet", {-10, 0, 0}, Identity());
  Puppet* p2 = second->GetComponent<Puppet>();

  EXPECT_FLOAT_EQ(p2->health, 4.0f);
  EXPECT_EQ(p2->tally.value, 9);
  EXPECT_EQ(p2->combo, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p2->limbs.size(), 3u);
  EXPECT_EQ(p2->limbs[0].name, "left");
  EXPECT_EQ(p2->limbs[2].bone, nullptr);
  // Each copy is compared with its own tree. A pointer left aiming at the prototype, or at the
  // first copy, fails here even if the object it reaches has the right name and values.
  for (auto [puppet, root] : {std::pair{p1, first}, std::pair{p2, second}}) {
    EXPECT_EQ(puppet->head, root->transform()->Find("Body/Head")->gameObject());
    EXPECT_EQ(puppet->limbs[0].bone, root->transform()->Find("Body/Arm_L"));
    EXPECT_EQ(puppet->limbs[1].bone, root->transform()->Find("Body/Arm_R"));
    ASSERT_NE(puppet->gauge, nullptr);
    EXPECT_EQ(puppet->gauge->gameObject(), root->transform()->Find("Body/Meter")->gameObject());
  }
  EXPECT_FLOAT_EQ(p2->gauge->level, 0.5f);
  // The root stands at -10 and the right arm is 1 along x from it, with no rotation: -10 + 1 = -9.
  EXPECT_FLOAT_EQ(p2->limbs[1].bone->position().x, -9.0f);
}

TEST_F(PrototypeFixture, SpawnsFromALoadedTemplateDecodeNothingAndTouchNoFile) {
  testsupport::TestWorld world(dir_.path());
  Resources& resources = world.engine().resources();
  resources.LoadTemplate("Puppet");
  const int afterLoad = Tally::decodes;
  const unsigned long long looks = resources.fileSystemCalls();
  // Both counters must have moved during the load. If they stayed at zero whatever happened, the
  // equality checks below would prove nothing.
  EXPECT_GT(afterLoad, 0);
  EXPECT_GT(looks, 0u);
  for (int i = 0; i < 3; ++i) Resources::Spawn("Puppet", {static_cast<float>(i), 0, 0}, Identity());
  EXPECT_EQ(Tally::decodes, afterLoad);
  EXPECT_EQ(resources.fileSystemCalls(), looks);
  // The file can even be gone: the prototype holds all a spawn needs.
  std::filesystem::remove_all(dir_.path() / "templates");
  EXPECT_EQ(Resources::Spawn("Puppet", {}, Identity())->GetComponent<Puppet>()->tally.value, 9);
}
