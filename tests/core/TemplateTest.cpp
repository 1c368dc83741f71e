/*
 * Tests templates from JSON file to live object: decoding fields into a component, inheriting from
 * another template, reporting bad data, and the exit code of the asset check. TemplateFixture
 * registers Brawler and writes the files into a temporary folder, and a world opened on that
 * folder then loads or spawns them. A type has to be registered before a template naming it is
 * loaded, which is why SetUp does it. Failures are expected as an AssetError whose text leads a
 * designer to the file and the spot in it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/assets/Template.h"

#include <fstream>

#include "platform/assets/Fields.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

enum class Side { Left, Right };

// The name is required and the damage is not: {"name": "Hook"} loads and keeps a damage of 0,
// while {"damage": 1} is an error.
struct Blow {
  std::string name;
  float damage = 0.0f;
  static void DescribeFields(Fields<Blow>& f) { f.Required("name", &Blow::name).Field("damage", &Blow::damage); }
};

class Brawler : public Behaviour {
 public:
  float _health = 1.0f;
  int _level = 0;
  Side _side = Side::Left;
  std::vector<Blow> _blows;
  Transform* _hand = nullptr;
  Prefab _effect;
  // Starts at -1 to tell three outcomes apart: Awake never ran (-1), it ran before the fields were
  // filled (0), or it ran after them (the number of blows).
  int awakeSawBlows = -1;
  void Awake() override { awakeSawBlows = static_cast<int>(_blows.size()); }
  static void DescribeFields(Fields<Brawler>& f) {
    f.Field("_health", &Brawler::_health)
        .Field("_level", &Brawler::_level)
        .Field("_side", &Brawler::_side)
        .Field("_blows", &Brawler::_blows)
        .Field("_hand", &Brawler::_hand)
        .Field("_effect", &Brawler::_effect);
  }
};

class TemplateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Register<Brawler>("TestBrawler");
    std::filesystem::create_directories(dir_.path() / "templates");
  }
  // path is written as a template name, without the extension, and may contain folders: "Bad/Loop"
  // becomes templates/Bad/Loop.json, with the Bad folder made on the way. The temporary stream
  // closes the file before the function returns.
  void Write(const std::string& path, const std::string& text) {
    const auto file = dir_.path() / "templates" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // The load error for a template, or "" when it loads.
  std::string ErrorOf(const std::string& path) {
    // A new world for each call, so a template is read from its file and not answered from what an
    // earlier call loaded.
    testsupport::TestWorld world(dir_.path());
    try {
      world.engine().resources().LoadTemplate(path);
    } catch (const AssetError& e) {
      return e.what();
    }
    return "";
  }
  testsupport::TempDir dir_;
};

}  // namespace

namespace platform {
template <>
struct EnumNames<Side> {
  // Listed in the order of the enumerators, so "Right" at index 1 goes with Side::Right, whose
  // value is 1.
  static constexpr const char* names[] = {"Left", "Right"};
};
}  // namespace platform

TEST_F(TemplateFixture, InstantiatesTheTreeWithDesignerValuesBeforeCreationHooks) {
  // Written first because "Guy" names it in _effect, and a prefab field must name an existing
  // template.
  Write("Spark", R"({"name": "Spark"})");
  Write("Guy", R"({
    "name": "Guy", "tag": "Player", "position": [1, 2, 3],
    "components": [{"type": "TestBrawler", "fields": {
      "_health": 7.5, "_level": 3, "_side": "Right", "_hand": "Model/Hand", "_effect": "Spark",
      "_blows": [{"name": "Jab", "damage": 2}, {"name": "Hook"}]}}],
    "children": [{"name": "Model", "children": [{"name": "Hand", "position": [0, 1, 0]}]}]
  })");
  testsupport::TestWorld world(dir_.path());
  GameObject* guy = Resources::Spawn("Guy", {5, 0, 0}, Identity());
  auto* b = guy->GetComponent<Brawler>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(guy->tag, "Player");
  EXPECT_FLOAT_EQ(b->_health, 7.5f);
  EXPECT_EQ(b->_level, 3);
  EXPECT_EQ(b->_side, Side::Right);
  ASSERT_EQ(b->_blows.size(), 2u);
  EXPECT_EQ(b->_blows[1].name, "Hook");
  // Two blows seen from Awake means that the designer's values were in place before the hook ran.
  EXPECT_EQ(b->awakeSawBlows, 2);
  ASSERT_NE(b->_hand, nullptr);
  EXPECT_EQ(b->_hand->gameObject()->name, "Hand");
  // The hand is 1 up from a root spawned at (5, 0, 0). The template's own position of (1, 2, 3)
  // gives way to the one passed to Spawn, or y would be 3 and x would be 1.
  EXPECT_FLOAT_EQ(b->_hand->position().y, 1.0f);
  EXPECT_FLOAT_EQ(b->_hand->position().x, 5.0f);
  EXPECT_EQ(b->_effect.path, "Spark");
}

TEST_F(TemplateFixture, ExtendsMergesComponentFieldsAndReplacesTheRest) {
  Write("Base", R"({"name": "Base", "components": [{"type": "TestBrawler", "fields": {"_health": 3, "_level": 1}}]})");
  Write("Boss", R"({"extends": "Base", "name": "Boss",
                    "components": [{"type": "TestBrawler", "fields": {"_health": 30}}]})");
  testsupport::TestWorld world(dir_.path());
  GameObject* boss = Resources::Spawn("Boss", {}, Identity());
  EXPECT_EQ(boss->name, "Boss");
  EXPECT_FLOAT_EQ(boss->GetComponent<Brawler>()->_health, 30.0f);
  // "Boss" does not mention _level, so the 1 comes from "Base". Fields are merged one by one, and
  // the component is not replaced as a whole.
  EXPECT_EQ(boss->GetComponent<Brawler>()->_level, 1);
  // Components of the same type are merged into one. Adding the child's entry to the list would
  // give two.
  EXPECT_EQ(boss->components().size(), 1u);
}

TEST_F(TemplateFixture, LoadErrorsNameTheFileThePathAndTheExpectation) {
  struct Case {
    const char* path;
    std::string json;
    std::vector<std::string> fragments;
  };
  // Each row is one broken template and the pieces of text its error must contain, in any order.
  // Faults in the JSON itself are placed by line, faults in its content by a path from the root $,
  // such as $.components[0].fields._level. For a misspelt field the error also has to offer a real
  // name, here "_health" for "_helth".
  const Case cases[] = {
      {"Bad/HugeNumber", "{\n  \"position\": [0, 1e400, 0]}", {"templates/Bad/HugeNumber.json", "line 2", "1e400"}},
      {"Bad/DeepValue",
       "{\"components\": [{\"type\": \"TestBrawler\", \"fields\": {\"_level\": " + std::string(1000000, '[') +
           std::string(1000000, ']') + "}}]}",
       {"templates/Bad/DeepValue.json", "line 1", "nesting deeper than"}},
      {"Bad/UnknownField",
       R"({"components": [{"type": "TestBrawler", "fields": {"_helth": 1}}]})",
       {"templates/Bad/UnknownField.json", "$.components[0].fields._helth", "no field of this name", "_health"}},
      {"Bad/WrongType",
       R"({"components": [{"type": "TestBrawler", "fields": {"_level": "three"}}]})",
       {"templates/Bad/WrongType.json", "$.components[0].fields._level", "an integer, found a string"}},
      {"Bad/MissingRequired",
       R"({"components": [{"type": "TestBrawler", "fields": {"_blows": [{"damage": 1}]}}]})",
       {"$.components[0].fields._blows[0].name", "required field \"name\""}},
      {"Bad/BadEnum",
       R"({"components": [{"type": "TestBrawler", "fields": {"_side": "Up"}}]})",
       {"$.components[0].fields._side", "\"Left\", \"Right\""}},
      {"Bad/NoSuchType",
       R"({"children": [{"components": [{"type": "Nope"}]}]})",
       {"$.children[0].components[0].type", "registered component type"}},
      {"Bad/DanglingRef",
       R"({"components": [{"type": "TestBrawler", "fields": {"_hand": "Model/Hand"}}]})",
       {"$.components[0].fields._hand", "\"Model/Hand\" names none"}},
      {"Bad/MissingPrefab",
       R"({"components": [{"type": "TestBrawler", "fields": {"_effect": "Nowhere"}}]})",
       {"$.components[0].fields._effect", "existing template"}},
      {"Bad/BadLayer", R"({"layer": "Lava"})", {"$.layer", "a layer name"}},
      {"Bad/NotJson", "{\n\"name\": ", {"templates/Bad/NotJson.json", "line 2", "valid JSON"}},
      {"Bad/Loop", R"({"extends": "Bad/Loop"})", {"$.extends", "does not extend itself"}},
  };
  for (const Case& c : cases) Write(c.path, c.json);
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.path);
    // Stops the test when bad data was accepted, since looking for fragments in an empty text
    // would add failures that say less.
    ASSERT_FALSE(error.empty()) << c.path << " loaded";
    for (const std::string& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << c.path << ": " << error;
  }
}

TEST_F(TemplateFixture, CheckAssetsExitsTwoOnBadDataAndZeroOnGood) {
  // Beside the game's own data: a folder without the templates the game spawns is not good.
  std::filesystem::copy(OA_DEFAULT_ASSETS, dir_.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  Write("Good", R"({"name": "Good"})");
  // The path of the built program comes from the build as a macro, as does the folder of default
  // assets copied above. The test runs that program as a process of its own.
  const std::string bin = OA_BINARY;
  // Output is thrown away because the exit code alone is compared.
  const std::string good = "\"" + bin + "\" check-assets --assets " + dir_.path().string() + " >/dev/null 2>&1";
  // The component type of the fixture is registered only in this process, so the binary
  // sees a template of plain objects here.
  EXPECT_EQ(WEXITSTATUS(std::system(good.c_str())), 0);
  // A number where a name is expected. The same command runs again on the same folder, so this one
  // bad template beside the good ones must be enough to turn the result from 0 to 2.
  Write("Broken", R"({"name": 3})");
  EXPECT_EQ(WEXITSTATUS(std::system(good.c_str())), 2);
}
