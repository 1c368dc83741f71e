// The ways into the game from the command line: every one of them leaves a fresh install with
// its sound, music and vibration on, and `sim --menu` plays from the splash like the window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "meta/TraceEvents.h"
#include "platform/core/SceneManager.h"
#include "scenes/GameSetup.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

struct SimRun {
  int exitCode = -1;
  std::string out;
  json prefs;
  std::vector<json> trace;

  std::vector<std::string> Scenes() const {
    std::vector<std::string> names;
    for (const json& e : trace)
      if (e["event"] == game::trace::kScene) names.push_back(e["name"]);
    return names;
  }
  // A result of -1 marks a setting that is absent, also when prefs.json was missing or unreadable,
  // so it cannot pass for a stored 0 or 1.
  int Pref(const std::string& key) const { return prefs.contains(key) ? prefs[key]["value"].get<int>() : -1; }
};

// Runs the game headless in a data folder of its own, holding `stored` to begin with.
SimRun Sim(const testsupport::TempDir& dir, const std::string& options, const json& stored,
           const std::vector<std::string>& script = {}) {
  const auto data = dir.path() / "data";
  std::filesystem::create_directories(data);
  // An empty object writes no prefs.json at all, which is what makes the install fresh.
  if (!stored.empty()) std::ofstream(data / "prefs.json") << stored.dump();
  const auto trace = dir.path() / "trace.jsonl";
  const auto out = dir.path() / "out.txt";
  // Paths are quoted but options are not, so the shell splits "--level 1 --frames 3" into four
  // arguments.
  std::string command = std::string("'") + OA_BINARY + "' sim " + options + " --data-dir '" + data.string() +
                        "' --trace '" + trace.string() + "'";
  if (!script.empty()) {
    const auto file = dir.path() / "input.jsonl";
    // The stream closes at the end of this block, so the script is completely written before the
    // command runs.
    std::ofstream lines(file);
    for (const std::string& line : script) lines << line << "\n";
    command += " --input '" + file.string() + "'";
  }
  // Order matters: stdout goes to the file first and stderr then follows it, so out.txt holds both
  // and can explain a failed run.
  command += " > '" + out.string() + "' 2>&1";
  SimRun run;
  const int status = std::system(command.c_str());
  // std::system returns a wait status here, from which the exit code has to be extracted; anything
  // but a normal exit becomes -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  run.out = text.str();
  std::ifstream prefs(data / "prefs.json");
  // With exceptions turned off, bad or missing JSON gives a discarded value, for which Pref
  // returns -1. The trace lines below are parsed strictly and throw when malformed.
  run.prefs = json::parse(prefs, nullptr, false);
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) run.trace.push_back(json::parse(line));
  return run;
}

json Stored(int value) {
  json j;
  for (const char* key : {"So", "Mu", "Ha"}) j[key] = {{"type", "int"}, {"value", value}};
  return j;
}

struct PathCase {
  std::string name;
  std::string options;
};

class StartPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(StartPath, AFreshInstallStartsWithSoundMusicAndVibrationOn) {
  testsupport::TempDir dir;
  const SimRun run = Sim(dir, GetParam().options + " --frames 3", json::object());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  for (const char* key : {"So", "Mu", "Ha"}) EXPECT_EQ(run.Pref(key), 1) << key;
}

// Together with the fresh-install test this tells defaults from overrides: a startup that wrote 1
// unconditionally would pass there and fail here.
TEST_P(StartPath, SettingsTurnedOffStayOff) {
  testsupport::TempDir dir;
  const SimRun run = Sim(dir, GetParam().options + " --frames 3", Stored(0));
  ASSERT_EQ(run.exitCode, 0) << run.out;
  for (const char* key : {"So", "Mu", "Ha"}) EXPECT_EQ(run.Pref(key), 0) << key;
}

INSTANTIATE_TEST_SUITE_P(CommandLine, StartPath,
                         ::testing::Values(PathCase{"from the splash", "--menu"}, PathCase{"a level", "--level 1"},
                                           PathCase{"the sandbox", "--sandbox"}),
                         testsupport::ByName());

// What follows the splash in this build: the main menu, or level 1 while there is none.
std::string AfterTheSplash() {
  testsupport::TestWorld world;
  game::SetUpGame(world.engine());
  return world.engine().scenes().Has("Menu") ? "Menu" : "Level";
}

// Six seconds at 60 frames each make the expected 360. Two scene entries are enough, as more may
// follow, and the ASSERT guards the indexing.
TEST(SimFromSplash, GoesFromTheSplashToWhatFollowsIt) {
  testsupport::TempDir dir;
  const SimRun run = Sim(dir, "--menu --seconds 6", json::object());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::vector<std::string> scenes = run.Scenes();
  ASSERT_GE(scenes.size(), 2u) << run.out;
  EXPECT_EQ(scenes[0], "Splash");
  EXPECT_EQ(scenes[1], AfterTheSplash());
  EXPECT_NE(run.out.find("360 frames"), std::string::npos) << run.out;
}

struct QuitCase {
  std::string name;
  std::string options;
  std::string scene;
};

class QuitOffer : public ::testing::TestWithParam<QuitCase> {};

// Escape at frame 5, Quit tapped at frame 20: the run ends with that frame, long before its
// seconds are up, and the paused scene has gone nowhere meanwhile.
TEST_P(QuitOffer, EndsTheRunWhenItsQuitIsTaken) {
  const QuitCase& c = GetParam();
  testsupport::TempDir dir;
  const std::vector<std::string> script = {R"({"frame": 5, "down": "Escape"})", R"({"frame": 7, "up": "Escape"})",
                                           R"({"frame": 20, "tap": "ExitQuitButton"})"};
  // Thirty seconds would be 1800 frames; quitting in frame 20 leaves frames 0 to 20, hence the 21
  // expected below.
  const SimRun run = Sim(dir, c.options + " --seconds 30", json::object(), script);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.Scenes(), std::vector<std::string>{c.scene});
  // One matching event is enough. The order of the && terms means that name and shown are looked
  // up only in panel events, as other events may lack them.
  bool offered = false;
  for (const json& e : run.trace)
    offered |= e["event"] == game::trace::kPanel && e["name"] == "ExitPanel" && e["shown"] == true;
  EXPECT_TRUE(offered);
  EXPECT_NE(run.out.find("scene " + c.scene + ", 21 frames"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(CommandLine, QuitOffer,
                         ::testing::Values(QuitCase{"the splash", "--menu", "Splash"},
                                           QuitCase{"the sandbox", "--sandbox", "Sandbox"}),
                         testsupport::ByName());

// With neither --seconds nor --frames given, the script sets the length: frames 0 to 30 are 31,
// and 60 of grace make 91. The leading space in the searched text keeps 191 from matching.
TEST(SimFromSplash, AScriptedRunEndsAfterItsScriptAndGrace) {
  testsupport::TempDir dir;
  const SimRun run = Sim(dir, "--menu", json::object(), {R"({"frame": 30, "down": "Z"})"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The last line at frame 30, then a second of grace.
  EXPECT_NE(run.out.find(" 91 frames"), std::string::npos) << run.out;
}

}  // namespace
