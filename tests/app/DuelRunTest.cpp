// The duel level played headless by the bot, and its win panel's upgrade offer taken by an
// input script's tap. A first run finds the frame at which the duel is won; the same seed then
// replays to it and the tap follows, so the script does not hang on the fight's length.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "meta/DataFunctions.h"
#include "meta/TraceEvents.h"
#include "support/CaseName.h"
#include "support/SimRun.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

struct DuelRun {
  std::vector<json> trace;
  json prefs;

  int Frame(const char* event, const std::string& what) const {
    for (const json& e : trace)
      if (e["event"] == event && e.value("what", "") == what) return e["frame"];
    return -1;
  }
  int Pref(const std::string& key) const { return prefs.contains(key) ? prefs[key]["value"].get<int>() : 0; }
};

DuelRun Play(const std::filesystem::path& dir, const std::string& name, uint32_t seed, const std::string& options,
             const std::vector<std::string>& script = {}) {
  // On Normal, the difficulty the menu's button picks.
  const testsupport::SimRun sim = testsupport::RunSim(
      dir, name, "sim --level 26 --difficulty 1 --autoplay --seed " + std::to_string(seed) + " " + options, script);
  EXPECT_EQ(sim.exitCode, 0) << sim.command;
  DuelRun run;
  run.trace = sim.trace;
  run.prefs = sim.prefs;
  return run;
}

struct SeedCase {
  const char* name;
  uint32_t seed;
};

class DuelWonByTheBot : public ::testing::TestWithParam<SeedCase> {};

TEST_P(DuelWonByTheBot, TakesTheUpgradeOfferAndTheSavedStatisticsShowOneWonDuel) {
  testsupport::TempDir dir;
  const uint32_t seed = GetParam().seed;
  const int won = Play(dir.path(), "probe", seed, "--seconds 900").Frame(game::trace::kDuel, game::trace::duel::kWin);
  ASSERT_GT(won, 0) << "the bot wins the duel";
  const std::string tap = json{{"frame", won + 30}, {"tap", "RewardUpgradeButtonWin"}}.dump();
  const DuelRun run = Play(dir.path(), "run", seed, "--frames " + std::to_string(won + 300), {tap});

  EXPECT_EQ(run.Frame(game::trace::kDuel, game::trace::duel::kWin), won) << "the replay wins at the same frame";
  EXPECT_GE(run.Frame(game::trace::kDuel, game::trace::duel::kOpponent), 0);
  const int closed = run.Frame(game::trace::kAd, "closed");
  const int rewarded = run.Frame(game::trace::kDuel, game::trace::duel::kReward);
  ASSERT_GT(closed, won);
  EXPECT_GE(rewarded, closed) << "the upgrade comes once the advert has closed";
  EXPECT_EQ(run.Frame(game::trace::kDuel, game::trace::duel::kLose), -1);

  EXPECT_EQ(run.Pref("numberWinPVP"), 1);
  for (const char* key : {"numberLosePVP", "numberWinCareer", "numberLoseCareer", "totalCareerFights"}) {
    EXPECT_EQ(run.Pref(key), 0) << key;
  }
  const int id = 0;  // the level scene's default fighter
  EXPECT_EQ(run.Pref(game::DataFunctions::PunchPowerUpgradeKey(id)), 1);
  EXPECT_EQ(run.Pref(game::DataFunctions::HealthUpgradeKey(id)), 1);
  EXPECT_EQ(run.Pref(game::DataFunctions::WeaponTecniqueUpgradeKey(id)), 1);
  EXPECT_EQ(run.Pref(game::DataFunctions::KickPowerUpgradeKey(id)), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DuelWonByTheBot, ::testing::Values(SeedCase{"Seed2", 2}, SeedCase{"Seed5", 5}),
                         testsupport::ByName());

}  // namespace
