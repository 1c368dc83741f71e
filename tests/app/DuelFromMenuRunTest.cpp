// A duel from the main menu, headless, the way a player goes through it: the menu's duel face,
// a fighter bought and picked, the duel card set (avatar and typed name), the greeting, the
// duel won by the bot, the win panel's upgrade advert, and back to the menu.
// The frames depend on the splash and on the fight, so runs of the same seed find them: the
// first the frame the menu opens, the second the frame the duel is won.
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
namespace duel = game::trace::duel;

constexpr int kStartBalance = 1000;
constexpr int kMia = 1;  // the fighter bought and sent into the duel

struct MenuDuelRun {
  testsupport::SimRun sim;

  int Frame(const char* event, const std::string& field, const std::string& value) const {
    for (const json& e : sim.Events(event))
      if (e.value(field, "") == value) return e["frame"];
    return -1;
  }
  std::vector<std::string> DuelSteps() const {
    std::vector<std::string> whats;
    for (const json& e : sim.Events(game::trace::kDuel)) whats.push_back(e["what"]);
    return whats;
  }
  std::string LastScene() const {
    const std::vector<json> scenes = sim.Events(game::trace::kScene);
    return scenes.empty() ? "" : scenes.back()["name"].get<std::string>();
  }
  int Int(const std::string& key) const { return sim.prefs.contains(key) ? sim.prefs[key]["value"].get<int>() : 0; }
  std::string String(const std::string& key) const {
    return sim.prefs.contains(key) ? sim.prefs[key]["value"].get<std::string>() : "(none)";
  }
};

// Every run starts from a player who has been in the menu before and has oranges to spend.
MenuDuelRun Play(const testsupport::TempDir& dir, const std::string& name, uint32_t seed, const std::string& options,
                 const std::vector<json>& script) {
  const auto data = dir.path() / (name + "-data");
  std::filesystem::create_directories(data);
  std::ofstream(data / "prefs.json") << json{{"user_num_one", {{"type", "string"}, {"value", "user_num_one"}}},
                                             {"OC", {{"type", "int"}, {"value", kStartBalance}}}}
                                            .dump();
  std::string args = "sim --menu --autoplay --ads fill --seed " + std::to_string(seed) + " " + options;
  if (!script.empty()) {
    const auto file = dir.path() / (name + "-input.jsonl");
    std::ofstream out(file);
    for (const json& line : script) out << line.dump() << "\n";
    args += " --input '" + file.string() + "'";
  }
  MenuDuelRun run{testsupport::RunSim(dir.path(), name, args)};
  EXPECT_EQ(run.sim.exitCode, 0) << run.sim.command;
  return run;
}

json TapAt(int frame, const char* name) { return {{"frame", frame}, {"tap", name}}; }

// From the menu's first frame: the duel face, Mia bought, the card set, the duel button.
std::vector<json> SetUpTheDuel(int menu) {
  std::vector<json> script = {
      TapAt(menu + 60, "DuelModeButton"),        TapAt(menu + 75, "NextCharButton"), TapAt(menu + 90, "UnlockButton"),
      TapAt(menu + 110, "ProfileCard"),          TapAt(menu + 125, "AvatarButton4"), TapAt(menu + 140, "NameInput"),
      {{"frame", menu + 141}, {"text", "Rico"}}, TapAt(menu + 155, "SubmitButton"),  TapAt(menu + 175, "PVPButton")};
  // The script lasts past the greeting, so that the run goes on into the duel.
  script.push_back({{"frame", menu + 500}});
  return script;
}

struct SeedCase {
  const char* name;
  uint32_t seed;
};

class DuelFromTheMenu : public ::testing::TestWithParam<SeedCase> {};

TEST_P(DuelFromTheMenu, TheProfileTheWinAndTheRewardAreSaved) {
  testsupport::TempDir dir;
  const uint32_t seed = GetParam().seed;
  const int menu = Play(dir, "splash", seed, "--frames 600", {}).Frame(game::trace::kScene, "name", "Menu");
  ASSERT_GT(menu, 0) << "the splash gives way to the menu";
  std::vector<json> script = SetUpTheDuel(menu);
  const int won = Play(dir, "probe", seed, "--seconds 900", script).Frame(game::trace::kDuel, "what", duel::kWin);
  ASSERT_GT(won, menu) << "the bot wins the duel";
  script.push_back(TapAt(won + 30, "RewardUpgradeButtonWin"));
  script.push_back(TapAt(won + 150, "WinMenuButton"));
  const MenuDuelRun run = Play(dir, "run", seed, "--seconds 900", script);

  EXPECT_EQ(run.Frame(game::trace::kDuel, "what", duel::kWin), won) << "the replay wins at the same frame";
  EXPECT_EQ(run.DuelSteps(),
            (std::vector<std::string>{duel::kSearch, duel::kFound, duel::kOpponent, duel::kWin, duel::kReward}));
  EXPECT_EQ(run.LastScene(), "Menu");
  // The greeting: half a second, the search shown for 1.5 s, then the find for 1.5 s more.
  const int pressed = run.Frame(game::trace::kButton, "name", "PVPButton");
  const int search = run.Frame(game::trace::kDuel, "what", duel::kSearch);
  const int found = run.Frame(game::trace::kDuel, "what", duel::kFound);
  ASSERT_GT(pressed, menu);
  EXPECT_NEAR(search - pressed, 30, 1);
  EXPECT_NEAR(found - search, 90, 1);
  EXPECT_NEAR(run.Frame(game::trace::kScene, "name", "Level") - found, 90, 2);

  // The duel's own statistics, apart from the career's.
  EXPECT_EQ(run.Int("totalPVPFights"), 1);
  EXPECT_EQ(run.Int("numberWinPVP"), 1);
  EXPECT_EQ(run.Int("numberLosePVP"), 0);
  for (const char* key : {"totalCareerFights", "numberWinCareer", "numberLoseCareer"})
    EXPECT_EQ(run.Int(key), 0) << key;
  // The duel card.
  EXPECT_EQ(run.Int("index"), 3);
  EXPECT_EQ(run.String("nameForPVPUser"), "Rico");
  EXPECT_EQ(run.String("pvpName"), "Rico");
  // The picked fighter went into the duel and took the reward's steps; kick is not one of them.
  using game::DataFunctions;
  EXPECT_EQ(run.Int(DataFunctions::CharacterKey(kMia)), 1);
  EXPECT_EQ(run.Int("SelectedCHid"), kMia);
  EXPECT_EQ(run.Int(DataFunctions::PunchPowerUpgradeKey(kMia)), 1);
  EXPECT_EQ(run.Int(DataFunctions::HealthUpgradeKey(kMia)), 1);
  EXPECT_EQ(run.Int(DataFunctions::WeaponTecniqueUpgradeKey(kMia)), 1);
  EXPECT_EQ(run.Int(DataFunctions::KickPowerUpgradeKey(kMia)), 0);
  EXPECT_EQ(run.Int(DataFunctions::PunchPowerUpgradeKey(0)), 0) << "the first fighter was not the one sent";
}

INSTANTIATE_TEST_SUITE_P(Seeds, DuelFromTheMenu, ::testing::Values(SeedCase{"Seed2", 2}, SeedCase{"Seed5", 5}),
                         testsupport::ByName());

}  // namespace
