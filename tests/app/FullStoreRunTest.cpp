// A store kept for a long time (or edited by hand) may hold a balance or a counter at the top
// of int. Playing on from there keeps it at the top: it never wraps to a negative balance.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempDir.h"

namespace {

using nlohmann::json;

json Int(int value) { return json{{"type", "int"}, {"value", value}}; }

TEST(FullStoreRun, OrangesPickedUpAtTheTopOfTheBalanceKeepItThere) {
  testsupport::TempDir dir;
  // Oranges are picked up in level 1 by the bot on this seed, a completed level adds its
  // share, and each fight counts a play and an advert shown.
  std::ofstream(dir.path() / "prefs.json")
      << json{{"OC", Int(INT_MAX - 3)}, {"PlayTime", Int(INT_MAX)}, {"InterNumber", Int(INT_MAX)}}.dump();
  const std::string command = std::string("'") + OA_BINARY + "' sim --level 1 --autoplay --seed 3 --data-dir '" +
                              dir.path().string() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::ifstream in(dir.path() / "prefs.json");
  const json prefs = json::parse(in, nullptr, false);
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["OC"]["value"], INT_MAX);
  EXPECT_EQ(prefs["PlayTime"]["value"], INT_MAX);
  EXPECT_EQ(prefs["InterNumber"]["value"], INT_MAX);
}

}  // namespace
