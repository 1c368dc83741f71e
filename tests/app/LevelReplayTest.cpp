// A level played by the bot replays exactly from its seed: two runs of the program with the
// same seed write the same trace, event for event, while another seed plays differently.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "meta/TraceEvents.h"
#include "support/TempDir.h"

namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Thirty seconds of level 5 on Normal: placed enemies, a spawned one and blows on both sides.
std::string PlayLevel(const testsupport::TempDir& dir, int seed, const std::string& name) {
  const auto trace = dir.path() / (name + ".jsonl");
  const auto data = dir.path() / (name + "-data");
  const std::string command = std::string("'") + OA_BINARY + "' sim --level 5 --difficulty 1 --autoplay --frames 1800" +
                              " --seed " + std::to_string(seed) + " --data-dir '" + data.string() + "' --trace '" +
                              trace.string() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return Slurp(trace);
}

// Lines of one event in a trace.
size_t Count(const std::string& text, const char* event) {
  const std::string fragment = std::string("\"event\":\"") + event + "\"";
  size_t n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

TEST(LevelReplay, TheSameSeedWritesTheSameTrace) {
  testsupport::TempDir dir;
  const std::string first = PlayLevel(dir, 4, "first");
  const std::string again = PlayLevel(dir, 4, "again");
  // A trace worth comparing: the level was built and both sides fought.
  ASSERT_GT(Count(first, game::trace::kSpawn), 0u);
  ASSERT_GT(Count(first, game::trace::kReaction), 3u);
  ASSERT_GT(Count(first, game::trace::kAttack), 5u);
  EXPECT_TRUE(first == again) << "the traces part at byte "
                              << std::mismatch(first.begin(), first.end(), again.begin(), again.end()).first -
                                     first.begin();
  EXPECT_NE(first, PlayLevel(dir, 5, "other")) << "the seed changed nothing";
}

}  // namespace
