// A level with crates played by the bot, as the program runs it: oranges collected, a banana
// eaten, a crate fallen and broken, a power-up started and ended, the balance saved at the
// end, and the same trace from the same seed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "meta/TraceEvents.h"
#include "support/SimRun.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

struct LevelRun {
  std::string text;
  std::vector<json> lines;
  json prefs;

  std::vector<json> Events(const char* event) const {
    std::vector<json> out;
    for (const json& l : lines) {
      if (l["event"] == event) out.push_back(l);
    }
    return out;
  }
  int Count(const char* event, const char* what) const {
    int n = 0;
    for (const json& l : Events(event)) n += l.value("what", "") == what ? 1 : 0;
    return n;
  }
};

// Level 2 on Normal until its match ends: crates drop on it and its waves are short.
LevelRun PlayLevel(const testsupport::TempDir& dir, const std::string& name) {
  const testsupport::SimRun sim =
      testsupport::RunSim(dir.path(), name, "sim --level 2 --difficulty 1 --autoplay --seconds 300 --seed 3");
  EXPECT_EQ(sim.exitCode, 0) << sim.command;
  LevelRun run;
  run.text = sim.traceText;
  run.lines = sim.trace;
  run.prefs = sim.prefs;
  return run;
}

TEST(PickupsRun, TheBotCollectsEatsBreaksPowersUpAndTheBalanceAddsUp) {
  testsupport::TempDir dir;
  const LevelRun run = PlayLevel(dir, "first");
  namespace tr = game::trace;
  EXPECT_GT(run.Count(tr::kPickup, "orange"), 0);
  EXPECT_GT(run.Count(tr::kPickup, "banana"), 0);
  EXPECT_GT(run.Events(tr::kCrate).size(), 0u);
  int cratesBroken = 0;
  for (const json& b : run.Events(tr::kBreak)) cratesBroken += b["object"].get<std::string>().starts_with("Crate");
  EXPECT_GT(cratesBroken, 0);
  // Starts and ends take turns; the run stops with the match, so a last power-up may be cut off.
  const auto powerUps = run.Events(tr::kPowerUp);
  ASSERT_GE(powerUps.size(), 2u);
  for (size_t i = 0; i < powerUps.size(); ++i) {
    EXPECT_EQ(powerUps[i]["what"], i % 2 == 0 ? "start" : "end") << "power-up event " << i;
  }

  const auto matches = run.Events(tr::kMatch);
  ASSERT_EQ(matches.size(), 1u) << "the match ended";
  const auto oranges = run.Events(tr::kOranges);
  ASSERT_FALSE(oranges.empty());
  const int start = oranges.front()["balance"].get<int>() - oranges.front()["collected"].get<int>();
  const int collected = matches[0]["oranges"].get<int>();
  EXPECT_EQ(collected, oranges.back()["collected"].get<int>());
  ASSERT_TRUE(run.prefs.is_object()) << "the balance was saved";
  EXPECT_EQ(run.prefs["OC"].value("value", -1), start + collected);

  EXPECT_TRUE(run.text == PlayLevel(dir, "again").text) << "the same seed plays the same";
}

}  // namespace
