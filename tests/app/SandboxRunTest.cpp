// Whole headless runs of the sandbox through the real program, and the sandbox's layout
// built in-process by the same scene code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "meta/TraceEvents.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "player/PlayerControl.h"
#include "scenes/GameSetup.h"
#include "scenes/SandboxScene.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<json> Lines(const std::filesystem::path& file) {
  std::vector<json> out;
  std::ifstream in(file);
  std::string text;
  while (std::getline(in, text)) out.push_back(json::parse(text));
  return out;
}

std::vector<json> Events(const std::vector<json>& lines, const std::string& event) {
  std::vector<json> out;
  for (const json& l : lines) {
    if (l.value("event", "") == event) out.push_back(l);
  }
  return out;
}

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs `orange-alley sim ...` with a fresh data directory inside `dir`.
RunResult Sim(const testsupport::TempDir& dir, const std::string& args) {
  const auto out = dir.path() / "stdout.txt";
  const auto err = dir.path() / "stderr.txt";
  const std::string command = std::string("'") + OA_BINARY + "' sim --data-dir '" + (dir.path() / "data").string() +
                              "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'";
  const int status = std::system(command.c_str());
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Slurp(out);
  r.err = Slurp(err);
  return r;
}

std::filesystem::path Write(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
  const auto file = dir.path() / name;
  std::ofstream(file) << text;
  return file;
}

// Walk right up to the enemy, stop, then three punches, each once the previous one has
// freed the attack lock and well inside the one-second combo window.
const char* const kPunchScript =
    R"({"frame": 10, "axis": {"Keyboard Left-Right": 1.0}, "down": "Right"}
{"frame": 22, "axis": {"Keyboard Left-Right": 0.0}, "up": "Right"}
{"frame": 40, "down": "Z"}
{"frame": 42, "up": "Z"}
{"frame": 70, "down": "Z"}
{"frame": 72, "up": "Z"}
{"frame": 100, "down": "Z"}
{"frame": 102, "up": "Z"}
)";

// The sandbox as the run builds it, in-process, to read the values a run starts from.
class Sandbox {
 public:
  explicit Sandbox(int enemies, float restartAfter = 0.0f) {
    game::SetUpGame(world.engine());
    game::SandboxScene::Options options;
    options.enemies = enemies;
    options.restartAfter = restartAfter;
    world.engine().scenes().Register(game::SandboxScene::kName,
                                     [options](platform::Scene& s) { game::SandboxScene::Build(s, options); });
    world.engine().scenes().LoadScene(game::SandboxScene::kName);
  }
  std::vector<game::CharacterControl*> Enemies() {
    std::vector<game::CharacterControl*> out;
    for (game::CharacterControl* cc : platform::Objects::FindObjectsOfType<game::CharacterControl>()) {
      if (!cc->IsPlayer()) out.push_back(cc);
    }
    return out;
  }
  testsupport::TestWorld world;
};

}  // namespace

TEST(SandboxScene, ThePlayerFacesARowOfEnemiesInsideTheBounds) {
  Sandbox sandbox(3);
  auto* manager = platform::Objects::FindObjectOfType<game::GamePlayManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FLOAT_EQ(manager->_up, -3.0f);
  EXPECT_FLOAT_EQ(manager->_down, 3.0f);
  game::PlayerControl* pc = manager->_playerControl;
  ASSERT_NE(pc, nullptr);
  game::CharacterControl* player = pc->_characterControl;
  EXPECT_EQ(player->gameObject()->name, "Player");
  EXPECT_EQ(player->_stage, manager);
  EXPECT_EQ(player->_direction, 1);
  EXPECT_FALSE(player->_dontRun);
  EXPECT_EQ(player->transform()->position(), platform::Vec3(0.0f));
  const std::vector<game::CharacterControl*> enemies = sandbox.Enemies();
  ASSERT_EQ(enemies.size(), 3u);
  for (size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_EQ(enemies[i]->_direction, -1);
    EXPECT_EQ(enemies[i]->_stage, manager);
    EXPECT_GT(enemies[i]->_currentHealth, 0.0f);
    EXPECT_FLOAT_EQ(enemies[i]->transform()->position().z, 1.5f * static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(enemies[i]->transform()->position().x, 0.0f);
  }
}

TEST(SandboxScene, ManyEnemiesStandOnTheGroundApart) {
  // As many as the command line allows: every one on the ground, none inside another.
  const int most = 64;
  std::vector<platform::Vec3> spots;
  for (int i = 0; i < most; ++i) spots.push_back(game::SandboxScene::EnemySpot(i));
  for (int i = 0; i < most; ++i) {
    const platform::Vec3 at = spots[static_cast<size_t>(i)];
    EXPECT_LE(std::abs(at.x), game::SandboxScene::kDepth - 0.3f) << "enemy " << i;
    EXPECT_GT(at.z, 1.0f) << "enemy " << i;
    EXPECT_LE(at.z, game::SandboxScene::kHalfLength - 1.0f) << "enemy " << i;
    for (int j = 0; j < i; ++j) {
      EXPECT_GE(glm::length(at - spots[static_cast<size_t>(j)]), 1.0f) << "enemies " << j << " and " << i;
    }
  }
}

TEST(SandboxScene, WithARestartTheFightBeginsAgainAfterTheMatchEnds) {
  Sandbox sandbox(1, 1.0f);
  sandbox.world.Seconds(2.0f);
  auto* manager = platform::Objects::FindObjectOfType<game::GamePlayManager>();
  ASSERT_FALSE(manager->_gameOver);
  EXPECT_EQ(platform::Objects::FindObjectOfType<game::GamePlayManager>(), manager) << "no restart mid-fight";
  manager->PlayerDie();
  sandbox.world.Seconds(0.5f);
  EXPECT_EQ(platform::Objects::FindObjectOfType<game::GamePlayManager>(), manager);
  sandbox.world.Seconds(1.0f);
  auto* fresh = platform::Objects::FindObjectOfType<game::GamePlayManager>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->_gameOver);
  EXPECT_GT(fresh->_playerControl->_characterControl->_currentHealth, 0.0f);
}

TEST(SandboxRun, ThePlayerWalksUpAndLandsAThreePunchCombo) {
  testsupport::TempDir dir("oa-sim");
  const auto script = Write(dir, "punch.jsonl", kPunchScript);
  const auto trace = dir.path() / "trace.jsonl";
  // The enemy stands still: no guard, no dodge, no blows of its own.
  const RunResult r =
      Sim(dir, "--sandbox --no-ai --seconds 3 --input '" + script.string() + "' --trace '" + trace.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The summary counts from the trace file it wrote.
  EXPECT_NE(r.out.find("3 attacks (Player 3), 3 reactions (Enemy 3"), std::string::npos) << r.out;

  const std::vector<json> lines = Lines(trace);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().value("event", ""), game::trace::kScene);
  EXPECT_EQ(lines.front().value("name", ""), "Sandbox");

  // What the run starts from: the player's punch damage and the enemy's health.
  Sandbox sandbox(1);
  const float punch = platform::Objects::FindObjectOfType<game::PlayerControl>()->_characterControl->_punchDamage;
  const float enemyHealth = sandbox.Enemies().at(0)->_currentHealth;

  std::vector<json> attacks;
  for (const json& a : Events(lines, game::trace::kAttack)) {
    if (a.value("obj", "") == "Player") attacks.push_back(a);
  }
  ASSERT_EQ(attacks.size(), 3u) << r.out;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(attacks[static_cast<size_t>(i)].value("set", ""), attacks[0].value("set", "")) << "one set";
    EXPECT_EQ(attacks[static_cast<size_t>(i)].value("index", -1), i) << "stepping through it";
  }

  const std::vector<json> reactions = Events(lines, game::trace::kReaction);
  ASSERT_EQ(reactions.size(), 3u) << r.out;
  float health = enemyHealth;
  for (const json& re : reactions) {
    EXPECT_EQ(re.value("obj", ""), "Enemy");
    EXPECT_EQ(re.value("by", ""), "Player");
    EXPECT_NEAR(re.value("damage", 0.0f), punch, 1e-4f);
    health -= punch;
    EXPECT_NEAR(re.value("health", 0.0f), health, 1e-3f);
  }
}

// With the enemies' AI on, so that their seeded choices are replayed too.
TEST(SandboxRun, TheSameRunTwiceGivesTheSameTrace) {
  testsupport::TempDir dir("oa-sim");
  const auto script = Write(dir, "punch.jsonl", kPunchScript);
  std::string traces[2];
  for (int i = 0; i < 2; ++i) {
    const auto trace = dir.path() / ("trace" + std::to_string(i) + ".jsonl");
    const RunResult r = Sim(dir, "--sandbox --enemies 2 --seed 7 --seconds 6 --input '" + script.string() +
                                     "' --trace '" + trace.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    traces[i] = Slurp(trace);
  }
  EXPECT_NE(traces[0].find("\"reaction\""), std::string::npos) << "a run in which blows land";
  EXPECT_EQ(traces[0], traces[1]);
}

TEST(SandboxRun, ABadScriptLineStopsTheRunNamingFileAndLine) {
  testsupport::TempDir dir("oa-sim");
  const auto script = Write(dir, "moves.jsonl", "{\"frame\": 1, \"down\": \"Z\"}\n{\"frame\": 2, \"down\": \"K\"}\n");
  const RunResult r = Sim(dir, "--sandbox --seconds 1 --input '" + script.string() + "'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(script.string() + ":2:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("unknown key \"K\""), std::string::npos) << r.err;
}

TEST(SandboxRun, AnIdleRunReportsEveryFighterAndNoBlows) {
  testsupport::TempDir dir("oa-sim");
  const RunResult r = Sim(dir, "--sandbox --no-ai --enemies 2 --seconds 1");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("60 frames"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Player "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Enemy "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Enemy#2 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0 attacks"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0 reactions"), std::string::npos) << r.out;
}

// --fighter picks the sandbox's player too; its health is that fighter's own.
TEST(SandboxRun, TheFighterOptionPicksThePlayer) {
  testsupport::TempDir dir("oa-sim");
  const RunResult bruno = Sim(dir, "--sandbox --no-ai --fighter 4 --seconds 0");
  ASSERT_EQ(bruno.exitCode, 0) << bruno.out << bruno.err;
  EXPECT_NE(bruno.out.find("Player 55.00/55.00"), std::string::npos) << bruno.out;
  const RunResult nobody = Sim(dir, "--sandbox --fighter 99 --seconds 0");
  EXPECT_EQ(nobody.exitCode, 2);
  EXPECT_NE(nobody.err.find("--fighter 99: no fighter has that id"), std::string::npos) << nobody.err;
}

namespace {

std::filesystem::path SandboxScript(const std::string& name) {
  return std::filesystem::path(OA_TEST_FIXTURES) / "sandbox" / name;
}

// A scripted sandbox run with the enemy standing still; the trace's lines.
std::vector<json> ScriptedRun(const std::string& script, float seconds) {
  testsupport::TempDir dir("oa-sim");
  const auto trace = dir.path() / "trace.jsonl";
  const RunResult r = Sim(dir, "--sandbox --no-ai --seconds " + std::to_string(seconds) + " --input '" +
                                   SandboxScript(script).string() + "' --trace '" + trace.string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  return Lines(trace);
}

std::vector<std::string> Whats(const std::vector<json>& events) {
  std::vector<std::string> out;
  for (const json& e : events) out.push_back(e.value("what", ""));
  return out;
}

}  // namespace

// Walk up to the enemy, seize it and press grab three more times: the hold's blows land one
// by one and the last one throws the enemy off.
TEST(SandboxRun, ThePlayerSeizesTheEnemyAndBeatsItUntilTheThrow) {
  const std::vector<json> lines = ScriptedRun("seize_and_beat.jsonl", 5.0f);
  const std::vector<json> grabs = Events(lines, game::trace::kGrab);
  ASSERT_FALSE(grabs.empty());
  EXPECT_EQ(Whats(grabs), (std::vector<std::string>{"start", "blow", "blow", "blow", "blow", "throw"}));
  Sandbox sandbox(1);
  const float grabDamage = platform::Objects::FindObjectOfType<game::PlayerControl>()->_characterControl->_grabDamage;
  for (const json& g : grabs) {
    EXPECT_EQ(g.value("obj", ""), "Player");
    EXPECT_EQ(g.value("target", ""), "Enemy");
    if (g.value("what", "") == "blow") {
      EXPECT_NEAR(g.value("damage", 0.0f), grabDamage, 1e-4f);
    }
  }
  bool held = false;
  bool freed = false;
  for (const json& s : Events(lines, game::trace::kState)) {
    if (s.value("obj", "") != "Enemy") continue;
    held = held || s.value("to", "") == "GRABBED";
    freed = freed || (held && s.value("from", "") == "GRABBED");
  }
  EXPECT_TRUE(held && freed) << "the enemy is held, then let go";
}

// Walk back to the crate behind the player, lift it, turn round and throw it at the enemy.
TEST(SandboxRun, ThePlayerLiftsACrateAndThrowsItAtTheEnemy) {
  const std::vector<json> lines = ScriptedRun("lift_and_throw.jsonl", 5.0f);
  const std::vector<json> lifts = Events(lines, game::trace::kLift);
  EXPECT_EQ(Whats(lifts), (std::vector<std::string>{"lift", "throw"}));
  for (const json& l : lifts) EXPECT_EQ(l.value("object", ""), "WoodenCrate");
  const std::vector<json> reactions = Events(lines, game::trace::kReaction);
  ASSERT_EQ(reactions.size(), 1u);
  EXPECT_EQ(reactions[0].value("obj", ""), "Enemy");
  EXPECT_EQ(reactions[0].value("by", ""), "WoodenCrate");
  EXPECT_GT(reactions[0].value("damage", 0.0f), 0.0f);
  const std::vector<json> breaks = Events(lines, game::trace::kBreak);
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_EQ(breaks[0].value("object", ""), "WoodenCrate");
  EXPECT_EQ(breaks[0].value("frame", -1), reactions[0].value("frame", -2)) << "it breaks on the enemy";
}

// The player walks back to the bat behind it, picks it up and goes after the enemy, which
// stands still: each swing that lands is followed by a walk up to the enemy once it has got
// up again, until the bat breaks; then the spent bat is thrown from a few steps away. The
// script was recorded against this deterministic sandbox, so the swings' draws are fixed.
TEST(SandboxRun, ABatIsPickedSwungUntilItBreaksAndThrownAtTheEnemy) {
  const std::vector<json> lines = ScriptedRun("bat_until_it_breaks.jsonl", 30.0f);
  namespace field = game::trace::field;

  // What happened to the bat, in order, and the enemy's reaction to each blow it dealt.
  std::vector<std::string> story;
  std::vector<json> swings, blows;
  json thrown, thrownHit;
  for (const json& l : lines) {
    const std::string event = l.value("event", "");
    if (event == game::trace::kWeapon) {
      EXPECT_EQ(l.value(field::kWeapon, ""), "1BaseBallBat");
      const std::string what = l.value(field::kWhat, "");
      if (what != "wear") story.push_back(what);
      if (what == "swing") swings.push_back(l);
      if (what == "throw") thrown = l;
    } else if (event == game::trace::kReaction && l.value(field::kObj, "") == "Enemy") {
      if (l.value(field::kBy, "") == "Player") {
        story.push_back("blow");
        blows.push_back(l);
      } else {
        EXPECT_EQ(l.value(field::kBy, ""), "1BaseBallBat") << "the thrown bat hits by itself";
        story.push_back("hit by the thrown bat");
        thrownHit = l;
      }
    }
  }
  const std::vector<std::string> expected = {
      "pick",  "swing", "blow",  "swing", "blow",  "swing", "blow",
      "swing", "blow",  "swing", "blow",  "break", "throw", "hit by the thrown bat",
      "land"};
  EXPECT_EQ(story, expected);

  // Every swing carried its damage, and the enemy lost exactly that; the throw did the same.
  ASSERT_EQ(swings.size(), blows.size());
  float health = 0.0f;
  for (size_t i = 0; i < blows.size(); ++i) {
    EXPECT_GT(swings[i].value(field::kDamage, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(blows[i].value(field::kDamage, 0.0f), swings[i].value(field::kDamage, -1.0f)) << "swing " << i;
    if (i > 0) {
      EXPECT_FLOAT_EQ(blows[i].value(field::kHealth, 0.0f), health - blows[i].value(field::kDamage, 0.0f));
    }
    health = blows[i].value(field::kHealth, 0.0f);
  }
  ASSERT_TRUE(thrownHit.is_object());
  EXPECT_FLOAT_EQ(thrownHit.value(field::kDamage, 0.0f), thrown.value(field::kDamage, -1.0f));
  EXPECT_FLOAT_EQ(thrownHit.value(field::kHealth, 0.0f), health - thrown.value(field::kDamage, 0.0f));
  EXPECT_GT(thrownHit.value(field::kFrame, 0), thrown.value(field::kFrame, 0)) << "it flew before it hit";
}
