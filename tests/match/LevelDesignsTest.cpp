// Every shipped level builds: its design loads, every wave's enemies are made and set up, the
// level event tells what was built, and the street is the one the design names. The expected
// counts are read from the design file itself, so a design can change without this test.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "match/GamePlayManager.h"
#include "match/LevelValues.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/render/StreetBackdrop.h"
#include "scenes/GameSetup.h"
#include "scenes/LevelScene.h"
#include "support/TestWorld.h"

namespace matchtest {
namespace {

using nlohmann::json;

struct Expected {
  size_t waves = 0;
  int enemies = 0;
  int bosses = 0;
  bool special = false;
  std::string streetLayout;
};

json ReadTemplate(const std::string& path) {
  std::ifstream in(std::string(OA_DEFAULT_ASSETS) + "/templates/" + path + ".json");
  return json::parse(in);
}

Expected FromDesign(int level) {
  const json fields = ReadTemplate("Levels/Level" + std::to_string(level))["components"][0]["fields"];
  Expected e;
  e.special = fields.value("_specialBossScene", false);
  const bool duel = level == game::DataFunctions::DuelLevel;
  for (const json& w : fields["_waves"]) {
    ++e.waves;
    // The duel plays one of each wave's placed opponents.
    const int bosses = duel ? 0 : static_cast<int>(w["bossEnemies"].size());
    e.bosses += bosses;
    e.enemies += duel ? 1 : static_cast<int>(w["stillEnemies"].size() + w["waweEnemies"].size()) + bosses;
  }
  const json street = ReadTemplate(fields.value("_street", "Arena/Street"));
  e.streetLayout = street["components"][0]["fields"]["layout"];
  return e;
}

class LevelDesigns : public ::testing::TestWithParam<int> {};

TEST_P(LevelDesigns, BuildsEveryWaveInFrontOfItsStreet) {
  const int level = GetParam();
  const Expected expected = FromDesign(level);
  testsupport::TestWorld world;
  game::SetUpGame(world.engine());
  platform::Trace::OpenMemory();
  const size_t errorsBefore = platform::Log::Lines().size();
  game::GlobalVariables::_level = level;
  game::LevelScene::Build(world.scene());
  world.Frames(2);

  namespace field = game::trace::field;
  const std::vector<json> events = platform::Trace::Events(game::trace::kLevel);
  ASSERT_EQ(events.size(), 1u);
  const json& e = events[0];
  EXPECT_EQ(e[field::kLevel], level);
  EXPECT_EQ(e[field::kDifficulty], 0);
  EXPECT_EQ(e[field::kSpecial], expected.special);
  EXPECT_EQ(e[field::kWaves], expected.waves);
  EXPECT_EQ(e[field::kEnemies], expected.enemies);
  EXPECT_EQ(e[field::kBosses], expected.bosses);
  EXPECT_EQ(e[field::kOranges], game::LevelValues(0, level).LevelOrangeCount());
  EXPECT_FALSE(platform::Trace::Events(game::trace::kWave).empty()) << "the first wave did not open";
  for (size_t i = errorsBefore; i < platform::Log::Lines().size(); ++i) {
    EXPECT_NE(platform::Log::Lines()[i].level, platform::LogLevel::Error) << platform::Log::Lines()[i].text;
  }

  const std::vector<platform::StreetBackdrop*> streets = world.scene().FindObjectsOfType<platform::StreetBackdrop>();
  ASSERT_EQ(streets.size(), 1u);
  EXPECT_EQ(streets[0]->layout, expected.streetLayout);
  platform::Trace::Close();
  game::GlobalVariables::_level = 0;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelDesigns, ::testing::Range(1, game::DataFunctions::DuelLevel + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The career does not look the same all the way through.
TEST(LevelDesigns, TheCareerCrossesAtLeastThreeStreets) {
  std::set<std::string> layouts;
  for (int level = 1; level <= 24; ++level) layouts.insert(FromDesign(level).streetLayout);
  EXPECT_GE(layouts.size(), 3u);
}

}  // namespace
}  // namespace matchtest
