// Autoplayed fights with weapons lying about, run in-process so that the weapons' own flags
// can be watched every frame: over two dozen seeds the bot and the enemies pick weapons up,
// swing them, throw them and lose them, no weapon stays promised to an enemy that is gone or
// dead, and a seed replays to the same trace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/LevelLaunch.h"
#include "arena/Weapons.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "meta/TraceEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "scenes/GameSetup.h"
#include "scenes/LevelScene.h"
#include "scenes/SandboxScene.h"
#include "support/TestWorld.h"

namespace {

using game::AnimStates;
using game::EnemyControl;
using game::Weapons;
using nlohmann::json;

// Enemies seldom wear a weapon out before the bot knocks it from their hands: in level 2 about one
// seed in seven shows an enemy throw, so the long runs take two dozen.
constexpr int kSeeds = 24;
constexpr float kQuickSeconds = 60.0f;
constexpr float kLongSeconds = 90.0f;

struct Arena {
  const char* name;
  int level;           // 0: the sandbox with five enemies
  uint32_t quickSeed;  // one whose fight puts the enemies' weapon choice to the test early
};

// What one run left behind.
struct FightRecord {
  std::string trace;
  std::set<std::string> deeds;  // "Player pick", "Enemy throw", ...
  std::vector<std::string> staleFlags;
  int framesAWeaponWasWanted = 0;
};

void PrintTo(const Arena& arena, std::ostream* os) { *os << arena.name; }

// Every lying weapon flagged as wanted must be the target of an enemy that can still go for it; an
// enemy that died during the last frame gets that frame to let go.
class FlagWatch {
 public:
  void Check(int frame, FightRecord& run) {
    std::set<const EnemyControl*> deadNow;
    const std::vector<EnemyControl*> enemies = platform::Objects::FindObjectsOfType<EnemyControl>();
    for (const EnemyControl* e : enemies) {
      if (e->_characterControl->_state == AnimStates::DEATH) deadNow.insert(e);
    }
    for (const Weapons* w : platform::Objects::FindObjectsOfType<Weapons>()) {
      if (!w->_enemyWantsToPick || w->_picked) continue;  // held, nobody can go for it anyway
      run.framesAWeaponWasWanted += 1;
      bool claimed = false;
      for (const EnemyControl* e : enemies) {
        if (e->_gonnaPickWeapon == w && !deadBefore_.count(e)) claimed = true;
      }
      if (!claimed) run.staleFlags.push_back(w->gameObject()->name + " at frame " + std::to_string(frame));
    }
    deadBefore_ = deadNow;
  }

 private:
  std::set<const EnemyControl*> deadBefore_;
};

std::string LoadArena(platform::Engine& engine, const Arena& arena) {
  if (arena.level != 0) return app::PrepareLevel(engine, {arena.level, 0, -1});
  game::SandboxScene::Options options;
  options.enemies = 5;
  engine.scenes().Register(game::SandboxScene::kName,
                           [options](platform::Scene& s) { game::SandboxScene::Build(s, options); });
  return game::SandboxScene::kName;
}

FightRecord Fight(const Arena& arena, uint32_t seed, float seconds) {
  testsupport::TestWorld world(OA_DEFAULT_ASSETS, seed);
  platform::Engine& engine = world.engine();
  game::SetUpGame(engine);
  platform::Trace::OpenMemory();
  engine.sceneLoaded.push_back(
      [](platform::Scene& s) { s.CreateGameObject("AutoPlayer")->AddComponent<app::AutoPlayer>(); });
  engine.scenes().LoadScene(LoadArena(engine, arena));

  FightRecord run;
  FlagWatch watch;
  const int frames = static_cast<int>(seconds * 60.0f);
  for (int frame = 0; frame < frames; ++frame) {
    world.Frames(1);
    watch.Check(frame, run);
    const auto* match = platform::Objects::FindObjectOfType<game::GamePlayManager>();
    if (match && match->_playsLevel && !match->result().empty()) break;  // as a level run ends
  }
  for (const json& line : platform::Trace::Lines()) {
    run.trace += line.dump() + "\n";
    if (line.value("event", "") != game::trace::kWeapon) continue;
    const std::string by = line.value(game::trace::field::kObj, "");
    if (by.empty()) continue;
    run.deeds.insert((by == "Player" ? "Player " : "Enemy ") + line.value(game::trace::field::kWhat, ""));
  }
  platform::Trace::Close();
  return run;
}

// What a run must show over the seeds together: both sides pick weapons up, swing them,
// throw them and lose them, and what is thrown comes down.
void ExpectWeaponsChangeHands(const std::vector<FightRecord>& runs) {
  std::set<std::string> deeds;
  for (const FightRecord& run : runs) deeds.insert(run.deeds.begin(), run.deeds.end());
  for (const char* side : {"Player ", "Enemy "}) {
    for (const char* what : {"pick", "swing", "throw", "drop"}) {
      EXPECT_TRUE(deeds.count(std::string(side) + what)) << side << what << " in none of the runs";
    }
  }
  EXPECT_TRUE(deeds.count("Player land") || deeds.count("Enemy land")) << "thrown weapons come down";
}

class WeaponAutoplay : public ::testing::TestWithParam<Arena> {};

TEST_P(WeaponAutoplay, AFightLeavesNoWeaponWantedInVainAndReplays) {
  const FightRecord run = Fight(GetParam(), GetParam().quickSeed, kQuickSeconds);
  EXPECT_TRUE(run.staleFlags.empty()) << run.staleFlags.front();
  EXPECT_GT(run.framesAWeaponWasWanted, 0) << "the enemies went for the weapons";
  EXPECT_EQ(Fight(GetParam(), GetParam().quickSeed, kQuickSeconds).trace, run.trace);
}

// The same over two dozen seeds and longer fights (ctest label "long").
class LongWeaponAutoplay : public ::testing::TestWithParam<Arena> {};

TEST_P(LongWeaponAutoplay, OverTwoDozenSeedsWeaponsChangeHandsNoneIsWantedInVainAndEachReplays) {
  std::vector<FightRecord> runs;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    runs.push_back(Fight(GetParam(), seed, kLongSeconds));
    const FightRecord& run = runs.back();
    EXPECT_TRUE(run.staleFlags.empty()) << "seed " << seed << ": " << run.staleFlags.front();
    EXPECT_EQ(Fight(GetParam(), seed, kLongSeconds).trace, run.trace) << "seed " << seed;
  }
  ExpectWeaponsChangeHands(runs);
}

INSTANTIATE_TEST_SUITE_P(Arenas, LongWeaponAutoplay, ::testing::Values(Arena{"Sandbox", 0, 1}, Arena{"LevelTwo", 2, 1}),
                         [](const ::testing::TestParamInfo<Arena>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Arenas, WeaponAutoplay, ::testing::Values(Arena{"Sandbox", 0, 1}, Arena{"LevelTwo", 2, 1}),
                         [](const ::testing::TestParamInfo<Arena>& info) { return info.param.name; });

}  // namespace
