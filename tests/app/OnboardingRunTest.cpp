// The onboarding level played headless from a fresh data folder by a script that does every
// lesson with the keys and taps a player uses, to the last panel's button.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "meta/TraceEvents.h"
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

TEST(OnboardingRun, EveryLessonInOrderThenTheWinAndTheWayOut) {
  testsupport::TempDir dir;
  const std::vector<json> trace =
      RunLevel25(dir, "--input '" + testsupport::FixturePath("onboarding/all_lessons.jsonl").string() + "'", 1600);

  std::vector<std::string> steps;
  int endFrame = -1;
  for (const json& e : trace) {
    if (e["event"] != game::trace::kLesson) continue;
    steps.push_back(e["name"].get<std::string>() + " " + e["what"].get<std::string>());
    if (e["name"] == lesson::kEnd && e["what"] == lesson::kDone) endFrame = e["frame"];
  }
  std::vector<std::string> expected;
  for (const char* name : {lesson::kGreeting, lesson::kDefend, lesson::kPunch, lesson::kKick, lesson::kJump,
                           lesson::kGrab, lesson::kWeapon, lesson::kEnd}) {
    expected.push_back(std::string(name) + " " + lesson::kStart);
    expected.push_back(std::string(name) + " " + lesson::kDone);
  }
  EXPECT_EQ(steps, expected);
  ASSERT_GT(endFrame, 0);

  // The weapon lesson's bat is picked up and swung.
  std::vector<std::string> batUse;
  for (const json& e : trace)
    if (e["event"] == game::trace::kWeapon && e["obj"] == "Player") batUse.push_back(e["what"]);
  EXPECT_EQ(batUse, (std::vector<std::string>{"pick", "swing"}));

  // After the last panel: the win is reported and the scene changes at once, to the main menu.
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
