// A whole headless sandbox fight through the real program: the bot plays the player against
// three enemies for ten minutes of game time, twice with the same seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "meta/TraceEvents.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// The simulator binary runs once through the shell for the whole suite, and its trace file is read
// back as one JSON object per line. The tests then pick lines by event name and check who
// attacked, who reacted and with what outcome. The last test runs a second fight with the same
// seed and compares the raw text. A file that can't be opened reads as empty text.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the sandbox fight; returns the exit code and leaves the trace in `trace`.
int Fight(const testsupport::TempDir& dir, const std::filesystem::path& trace, uint32_t seed) {
  // Paths stand in single quotes so that spaces survive the shell; a path that itself holds a
  // single quote would break the command. Both output streams go to out.txt, which is overwritten
  // by each run.
  const std::string command = std::string("'") + OA_BINARY + "' sim --sandbox --enemies 3 --autoplay --seconds 600" +
                              " --seed " + std::to_string(seed) + " --trace '" + trace.string() + "' --data-dir '" +
                              (dir.path() / "data").string() + "' > '" + (dir.path() / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code. A run ended by a signal has no exit code
  // and gives -1, which no test takes for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<json> Lines(const std::string& text) {
  std::vector<json> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(json::parse(line));
  return out;
}

// Reading a missing key from a const json object is undefined, so pass only lines that carry
// "obj".
bool IsPlayer(const json& line) { return line["obj"] == "Player"; }

class AutoplayRun : public ::testing::Test {
 protected:
  // The fight is long, so it runs once and the tests share its results. They must treat these
  // static members as read-only.
  static void SetUpTestSuite() {
    dir = new testsupport::TempDir("oa-autoplay");
    exitCode = Fight(*dir, dir->path() / "first.jsonl", 7);
    first = Slurp(dir->path() / "first.jsonl");
    lines = Lines(first);
  }
  static void TearDownTestSuite() { delete dir; }

  static std::vector<json> Events(const std::string& event) {
    std::vector<json> out;
    for (const json& l : lines) {
      if (l["event"] == event) out.push_back(l);
    }
    return out;
  }

  static inline testsupport::TempDir* dir = nullptr;
  static inline int exitCode = -1;
  static inline std::string first;
  static inline std::vector<json> lines;
};

TEST_F(AutoplayRun, CompletesWithoutError) {
  EXPECT_EQ(exitCode, 0) << Slurp(dir->path() / "out.txt");
  EXPECT_FALSE(lines.empty());
}

TEST_F(AutoplayRun, BothSidesAttackAndBothSidesReact) {
  std::set<std::string> attackers, reactingEnemies;
  bool playerReacted = false;
  for (const json& a : Events(game::trace::kAttack)) attackers.insert(a["obj"]);
  for (const json& r : Events(game::trace::kReaction)) {
    if (IsPlayer(r)) {
      playerReacted = true;
    } else {
      reactingEnemies.insert(r["obj"]);
    }
  }
  EXPECT_TRUE(attackers.count("Player"));
  // The set holds distinct names, so 3 means the player and two different enemies, however often
  // each one attacks.
  EXPECT_GE(attackers.size(), 3u) << "the player and at least two enemies attack";
  EXPECT_TRUE(playerReacted) << "the enemies' blows reach the player";
  EXPECT_EQ(reactingEnemies.size(), 3u);
}

TEST_F(AutoplayRun, BlowsKnockDownAndKill) {
  std::set<std::string> outcomes, dead;
  for (const json& r : Events(game::trace::kReaction)) {
    outcomes.insert(r["outcome"]);
    if (r["outcome"] == "death") dead.insert(r["obj"]);
  }
  EXPECT_TRUE(outcomes.count("knockdown"));
  EXPECT_FALSE(dead.empty());
  // Guards and dodges on the way: neither side just trades blows.
  EXPECT_TRUE(outcomes.count("blocked"));
  EXPECT_TRUE(outcomes.count("dodged"));
  std::set<std::string> fallen;
  // Reaction lines tell what a blow did, state lines what the fighter entered. A knockdown has to
  // show in both.
  for (const json& s : Events(game::trace::kState)) {
    if (s["to"] == "KNOCKDOWN") fallen.insert(s["obj"]);
  }
  EXPECT_FALSE(fallen.empty());
}

TEST_F(AutoplayRun, TheSameSeedGivesTheSameTrace) {
  // Two missing or empty traces would compare equal, so the first must hold something.
  ASSERT_FALSE(first.empty());
  // The seed must stay the 7 used in SetUpTestSuite. The run also shares the first one's data
  // directory, so anything left there must not alter the fight.
  ASSERT_EQ(Fight(*dir, dir->path() / "second.jsonl", 7), 0);
  // The comparison is byte for byte: a clock time or a memory address in the trace would break it.
  EXPECT_EQ(first, Slurp(dir->path() / "second.jsonl"));
}

}  // namespace
