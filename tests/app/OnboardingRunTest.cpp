// The onboarding level played headless by a script that does every lesson with the keys and
// taps a player uses, to the last panel's button: straight into level 25, and from the splash
// of a first start, which goes there on its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "meta/TraceEvents.h"
#include "support/MenuSession.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;
namespace lesson = game::trace::lesson;

// `options` drive the player: an input script or the bot.
std::vector<json> RunLevel25(const testsupport::TempDir& dir, const std::string& options, int frames) {
  const auto trace = dir.path() / "trace.jsonl";
  // A player who has been in the menu before: the way out of the lessons stays in the menu.
  std::filesystem::create_directories(dir.path() / "data");
  std::ofstream(dir.path() / "data" / "prefs.json")
      << json{{"user_num_one", {{"type", "string"}, {"value", "user_num_one"}}}}.dump();
  const std::string command = std::string("'") + OA_BINARY + "' sim --level 25 --frames " + std::to_string(frames) +
                              " " + options + " --data-dir '" + (dir.path() / "data").string() + "' --trace '" +
                              trace.string() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::vector<json> lines;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(json::parse(line));
  return lines;
}

std::vector<std::string> ExpectedLessons() {
  std::vector<std::string> expected;
  for (const char* name : {lesson::kGreeting, lesson::kDefend, lesson::kPunch, lesson::kKick, lesson::kJump,
                           lesson::kGrab, lesson::kWeapon, lesson::kEnd}) {
    expected.push_back(std::string(name) + " " + lesson::kStart);
    expected.push_back(std::string(name) + " " + lesson::kDone);
  }
  return expected;
}

// Every lesson in order, the bat picked up and swung, and after the last panel the win
// reported and the scene changed at once, to the main menu.
void ExpectEveryLessonThenTheMenu(const std::vector<json>& trace) {
  std::vector<std::string> steps;
  int endFrame = -1;
  for (const json& e : trace) {
    if (e["event"] != game::trace::kLesson) continue;
    steps.push_back(e["name"].get<std::string>() + " " + e["what"].get<std::string>());
    if (e["name"] == lesson::kEnd && e["what"] == lesson::kDone) endFrame = e["frame"];
  }
  EXPECT_EQ(steps, ExpectedLessons());
  ASSERT_GT(endFrame, 0);

  std::vector<std::string> batUse;
  for (const json& e : trace)
    if (e["event"] == game::trace::kWeapon && e["obj"] == "Player") batUse.push_back(e["what"]);
  EXPECT_EQ(batUse, (std::vector<std::string>{"pick", "swing"}));

  bool won = false;
  std::string next;
  for (const json& e : trace) {
    if (e["frame"].get<int>() < endFrame) continue;
    won |= e["event"] == game::trace::kAnalytics && e["name"] == "onboarding_win";
    if (e["event"] == game::trace::kScene && next.empty()) next = e["name"];
  }
  EXPECT_TRUE(won);
  EXPECT_EQ(next, "Menu");
}

TEST(OnboardingRun, EveryLessonInOrderThenTheWinAndTheWayOut) {
  testsupport::TempDir dir;
  ExpectEveryLessonThenTheMenu(
      RunLevel25(dir, "--input '" + testsupport::FixturePath("onboarding/all_lessons.jsonl").string() + "'", 1600));
}

// A first start on a fresh data folder: the splash, the menu handing over to level 25, the
// lessons (the script moved to the frame the level starts at) and the menu again.
TEST(OnboardingRun, AFirstStartGoesFromTheSplashThroughEveryLessonToTheMenu) {
  testsupport::TempDir dir;
  const std::filesystem::path script = testsupport::MenuSession::PlaceFirstStart(dir.path());
  const std::vector<json> trace =
      testsupport::MenuSession::Sim(dir.path(), "from-splash", {"sim", "--menu", "--input", script.string()}).trace;
  std::vector<std::string> scenes;
  for (const json& e : trace)
    if (e["event"] == game::trace::kScene) scenes.push_back(e["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "Menu", "Level", "Menu"}));
  ExpectEveryLessonThenTheMenu(trace);
}

// The bot reads each panel and goes on, so that level 25 can be played through unattended.
TEST(OnboardingRun, TheBotGoesOnFromEachPanel) {
  testsupport::TempDir dir;
  const std::vector<json> trace = RunLevel25(dir, "--autoplay --seed 2", 900);
  float defendShown = -1.0f;
  for (const json& e : trace) {
    if (e["event"] == game::trace::kLesson && e["name"] == lesson::kDefend && e["what"] == lesson::kStart)
      defendShown = e["t"];
  }
  ASSERT_GT(defendShown, 0.0f) << "the greeting was answered";
  ASSERT_FALSE(trace.empty());
  EXPECT_GT(trace.back()["t"].get<float>(), defendShown + 2.0f) << "the defend panel no longer holds the game";
}

}  // namespace
