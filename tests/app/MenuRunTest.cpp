// Level 1 played headless through its end panels by an input script's taps. A first run finds
// the frame at which the panel opens; the same seed then replays to that frame, and the taps
// follow it, so the script does not hang on the level's balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "meta/TraceEvents.h"
#include "support/SimRun.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

constexpr int kStartBalance = 1000;

struct RunLog {
  std::vector<json> trace;
  json prefs;

  std::vector<json> Events(const char* event) const {
    std::vector<json> out;
    for (const json& e : trace)
      if (e["event"] == event) out.push_back(e);
    return out;
  }
  // The frame at which the named panel first opens; -1 when it never does.
  int PanelFrame(const std::string& name) const {
    for (const json& e : Events(game::trace::kPanel))
      if (e["name"] == name && e["shown"] == true) return e["frame"];
    return -1;
  }
  bool Pressed(const std::string& button) const {
    for (const json& e : Events(game::trace::kButton))
      if (e["name"] == button) return true;
    return false;
  }
  std::vector<std::string> Rewarded() const {
    std::vector<std::string> whats;
    for (const json& e : Events(game::trace::kAd))
      if (e["kind"] == "rewarded") whats.push_back(e["what"]);
    return whats;
  }
  int Pref(const std::string& key) const { return prefs.contains(key) ? prefs[key]["value"].get<int>() : -1; }
};

class MenuRun {
 public:
  // Every run starts from the same saved balance.
  RunLog Play(const std::string& name, const std::string& options, const std::vector<std::string>& script = {}) {
    std::ofstream(testsupport::SimDataDir(dir_.path(), name) / "prefs.json")
        << json{{"OC", {{"type", "int"}, {"value", kStartBalance}}}}.dump();
    const testsupport::SimRun sim = testsupport::RunSim(dir_.path(), name, "sim --level 1 --seed 3 " + options, script);
    EXPECT_EQ(sim.exitCode, 0) << sim.command;
    RunLog run;
    run.trace = sim.trace;
    run.prefs = sim.prefs;
    return run;
  }
  static std::string TapAt(int frame, const std::string& name) { return json{{"frame", frame}, {"tap", name}}.dump(); }
  // Level 1 opens with a dialogue once the first enemy sees the player: Enter, which strikes
  // no blow, opens it and reads it through. The last press comes at kDialogueRead.
  static constexpr int kDialogueRead = 600;
  static void ReadTheDialogue(std::vector<std::string>& script) {
    for (int frame = 30; frame <= kDialogueRead; frame += 30) {
      script.push_back(json{{"frame", frame}, {"down", "Enter"}}.dump());
      script.push_back(json{{"frame", frame + 2}, {"up", "Enter"}}.dump());
    }
  }

 private:
  testsupport::TempDir dir_;
};

struct LoseCase {
  const char* name;
  const char* ads;
  bool advertRevives;
};

class LoseOnPurpose : public ::testing::TestWithParam<LoseCase> {};

// The player walks into the enemies and never strikes. The advert's button is tried first; where no advert
// can play the revive is bought with oranges instead.
TEST_P(LoseOnPurpose, TheAdvertRevivesOnlyWhenOneCanPlayAndOrangesPayOtherwise) {
  const LoseCase& c = GetParam();
  MenuRun runs;
  const std::string options = std::string("--seconds 600 --ads ") + c.ads;
  std::vector<std::string> script = {R"({"frame": 0, "axis": {"Keyboard Left-Right": 1.0}})"};
  MenuRun::ReadTheDialogue(script);
  const int over = runs.Play("probe", options, script).PanelFrame("GameOver");
  ASSERT_GT(over, MenuRun::kDialogueRead) << "walking into the enemies without a blow loses";
  script.push_back(MenuRun::TapAt(over + 20, "WatchAdToReviveButton"));
  if (!c.advertRevives) script.push_back(MenuRun::TapAt(over + 60, "ReviveForOrangesButton"));
  const RunLog run = runs.Play("run", options + " --frames " + std::to_string(over + 200), script);

  ASSERT_EQ(run.PanelFrame("GameOver"), over) << "the replay reaches the same game over";
  const std::vector<std::string> rewarded = run.Rewarded();
  const bool rewardSeen = std::find(rewarded.begin(), rewarded.end(), "reward") != rewarded.end();
  EXPECT_EQ(rewardSeen, c.advertRevives);
  EXPECT_EQ(run.Pressed("ReviveForOrangesButton"), !c.advertRevives);
  bool hudBack = false;
  for (const json& e : run.Events(game::trace::kPanel))
    hudBack |= e["name"] == "HUD" && e["shown"] == true && e["frame"].get<int>() > over;
  EXPECT_TRUE(hudBack) << "the fight resumes";
  const int balance = run.Pref("OC");
  if (c.advertRevives) {
    EXPECT_EQ(balance, kStartBalance);
  } else {
    EXPECT_LT(balance, kStartBalance);
    EXPECT_GT(balance, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Ads, LoseOnPurpose,
                         ::testing::Values(LoseCase{"Fill", "fill", true}, LoseCase{"NoFill", "no-fill", false},
                                           LoseCase{"FailOpen", "fail-open", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WinCase {
  const char* name;
  const char* ads;
  bool advertLoads;  // the button takes the tap
  bool doubled;
};

class WinAndGoOn : public ::testing::TestWithParam<WinCase> {};

// The bot wins; the script doubles the oranges by an advert and goes on to level 2.
TEST_P(WinAndGoOn, DoublesTheOrangesOnceAnAdvertPlaysAndUnlocksLevelTwo) {
  const WinCase& c = GetParam();
  MenuRun runs;
  const std::string options = std::string("--autoplay --seconds 900 --ads ") + c.ads;
  const RunLog probe = runs.Play("probe", options);
  const int won = probe.PanelFrame("LevelCompleted");
  ASSERT_GT(won, 0) << "the bot wins level 1";
  const int banked = probe.Pref("OC");
  const int collected = banked - kStartBalance;
  ASSERT_GT(collected, 0);
  const RunLog run =
      runs.Play("run", options + " --frames " + std::to_string(won + 300),
                {MenuRun::TapAt(won + 30, "DoubleOrangesButton"), MenuRun::TapAt(won + 120, "NextLevelButton")});

  EXPECT_EQ(run.Pressed("DoubleOrangesButton"), c.advertLoads);
  EXPECT_TRUE(run.Pressed("NextLevelButton"));
  EXPECT_EQ(run.Pref("OC"), banked + (c.doubled ? collected : 0));
  EXPECT_EQ(run.Pref("CityLVL"), 2);
  int levelScenes = 0;
  for (const json& e : run.Events(game::trace::kScene)) levelScenes += e["name"] == "Level";
  EXPECT_EQ(levelScenes, 2) << "level 2 was loaded";
}

INSTANTIATE_TEST_SUITE_P(Ads, WinAndGoOn,
                         ::testing::Values(WinCase{"Fill", "fill", true, true},
                                           WinCase{"NoFill", "no-fill", false, false},
                                           WinCase{"FailOpen", "fail-open", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
