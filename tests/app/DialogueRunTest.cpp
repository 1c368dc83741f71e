// The levels that open with a dialogue, played by the bot: it opens the dialogue and reads it
// through, no enemy strikes before it ends, the fight follows, and the time until the fight is
// reported once.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "meta/TraceEvents.h"
#include "support/CaseName.h"
#include "support/SimRun.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

struct OpeningCase {
  std::string name;
  int level;
  std::string speaker;
};

class OpeningDialogue : public ::testing::TestWithParam<OpeningCase> {};

std::vector<json> Play(const testsupport::TempDir& dir, int level) {
  // The fixed seed makes the run repeatable. At 60 frames a second, 1200 frames are 20 s, which
  // must hold both the dialogue and the start of the fight.
  const testsupport::SimRun run = testsupport::RunSim(
      dir.path(), "run", "sim --level " + std::to_string(level) + " --autoplay --seed 2 --frames 1200");
  EXPECT_EQ(run.exitCode, 0) << run.command;
  return run.trace;
}

TEST_P(OpeningDialogue, TheBotReadsItThroughAndNoEnemyStrikesBeforeItsEnd) {
  testsupport::TempDir dir;
  const std::vector<json> trace = Play(dir, GetParam().level);
  std::vector<std::string> whats;
  // Stays -1 if no end event is seen, and the assertion after the loop then stops the test, since
  // the attacks could not be sorted without it.
  int endFrame = -1;
  float endTime = 0.0f;
  for (const json& e : trace) {
    if (e["event"] != game::trace::kDialogue) continue;
    EXPECT_EQ(e["speaker"], GetParam().speaker);
    whats.push_back(e["what"]);
    if (e["what"] == game::trace::dialogue::kEnd) {
      endFrame = e["frame"];
      endTime = e["t"];
    }
  }
  EXPECT_EQ(whats, (std::vector<std::string>{"line", "line", "line", "end"}));
  ASSERT_GT(endFrame, 0);

  int before = 0;
  int after = 0;
  std::vector<std::string> reports;
  // A second pass, because an attack can be placed before or after the end only once the end's
  // frame is known.
  for (const json& e : trace) {
    // The player's own attacks are left out. One in the very frame the dialogue ends counts as
    // after it.
    if (e["event"] == game::trace::kAttack && e["obj"] != "Player") (e["frame"] < endFrame ? before : after) += 1;
    if (e["event"] == game::trace::kAnalytics) {
      const std::string name = e["name"];
      // Matched by its opening words, because the number of seconds follows them.
      if (name.starts_with("Time from start till the Fight: ")) reports.push_back(name);
    }
  }
  EXPECT_EQ(before, 0) << "an enemy struck while the dialogue held the fight";
  // Without this, a level where no enemy ever attacks would pass the check above.
  EXPECT_GT(after, 0) << "the fight never began";
  // One enemy counts from the level's start, at 0, 1, 2 ... seconds.
  const int seconds = static_cast<int>(std::floor(endTime)) + 1;
  // An end at 4.3 s, for example, comes after the counts at 0, 1, 2, 3 and 4, so the report says
  // 5. Comparing the whole list also fails if the time is reported twice or not at all.
  EXPECT_EQ(reports, std::vector<std::string>{"Time from start till the Fight: " + std::to_string(seconds)});
}

INSTANTIATE_TEST_SUITE_P(Levels, OpeningDialogue,
                         ::testing::Values(OpeningCase{"Level1", 1, "Rosa"}, OpeningCase{"Level6", 6, "Tank"},
                                           OpeningCase{"Level12", 12, "Kingpin"}, OpeningCase{"Level18", 18, "Kingpin"},
                                           OpeningCase{"Level22", 22, "Kingpin"}, OpeningCase{"Level24", 24, "Chief"}),
                         testsupport::ByName());

}  // namespace
