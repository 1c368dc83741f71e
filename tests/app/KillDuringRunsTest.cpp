// The game killed (SIGKILL) at a random moment of a scripted session must leave a preferences
// file that loads, holding the values of the last save the run completed, or of the one it was
// writing when it died: never an older state, never a torn file.
//
// A headless session is deterministic, so one run to the end gives the sequence of saved states
// (each completed save is traced with every value). A killed run's trace tells how many of those
// saves it completed before it died; the file on disk must be that state or the next one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "meta/TraceEvents.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "support/MenuSession.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// One game process of the session; each gets the session's data folder and its own trace.
using Step = std::vector<std::string>;

struct StepResult {
  bool killed = false;
  std::vector<json> saves;  // the values of each completed save, in order
};

class KilledSession {
 public:
  explicit KilledSession(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // Runs the steps in order; the step running when `killAfter` has passed is killed and the
  // session ends there. A negative `killAfter` runs everything to the end.
  std::vector<StepResult> Run(const std::vector<Step>& steps, std::chrono::microseconds killAfter) {
    std::vector<StepResult> results;
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < steps.size(); ++i) {
      const std::filesystem::path trace = dir_ / ("trace-" + std::to_string(i) + ".jsonl");
      StepResult r;
      r.killed = RunStep(steps[i], trace, killAfter.count() < 0 ? Clock::time_point::max() : start + killAfter);
      r.saves = SavesIn(trace);
      results.push_back(std::move(r));
      if (results.back().killed) break;
    }
    return results;
  }
  std::filesystem::path prefsFile() const { return dir_ / "data" / "prefs.json"; }

 private:
  // True when the process was killed at `deadline`.
  bool RunStep(const Step& step, const std::filesystem::path& trace, Clock::time_point deadline) {
    std::vector<std::string> args = {OA_BINARY};
    args.insert(args.end(), step.begin(), step.end());
    for (const std::string& a :
         {std::string("--data-dir"), (dir_ / "data").string(), std::string("--trace"), trace.string()})
      args.push_back(a);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return false;
    }
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (Clock::now() >= deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return true;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << step[0] << " " << step[1] << " failed";
    return false;
  }

  // A killed run may leave half a last line: it is no completed save.
  static std::vector<json> SavesIn(const std::filesystem::path& trace) {
    std::vector<json> saves;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      json e = json::parse(line, nullptr, false);
      if (!e.is_discarded() && e.value("event", "") == game::trace::kSave) saves.push_back(e["values"]);
    }
    return saves;
  }

  std::filesystem::path dir_;
};

// What a fresh start of the game reads from the file: its plain values, or null when there is
// none. The load must succeed without setting anything aside.
json LoadedValues(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return nullptr;
  platform::Log::Clear();
  platform::Preferences loaded(file);
  EXPECT_TRUE(loaded.corruptCopy().empty()) << "the file was set aside as unreadable";
  std::ifstream in(file);
  const json doc = json::parse(in, nullptr, false);
  json values = json::object();
  if (doc.is_object())
    for (const auto& [key, entry] : doc.items()) values[key] = entry["value"];
  return values;
}

void ExpectSurvivesKills(const std::vector<Step>& steps, int runs) {
  testsupport::TempDir refDir("oa-kill-ref");
  KilledSession reference(refDir.path());
  const Clock::time_point start = Clock::now();
  std::vector<json> states = {nullptr};  // before the first save there is no file
  for (const StepResult& r : reference.Run(steps, std::chrono::microseconds(-1)))
    states.insert(states.end(), r.saves.begin(), r.saves.end());
  auto length = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  ASSERT_GE(states.size(), 3u) << "the session saves more than once";

  // Kill moments spread over the session's length. A reference slowed by a busy machine would
  // put many of them after the end; a run that ends unkilled shows the session is shorter.
  std::mt19937 rng(20261223);
  int killed = 0;
  std::vector<int> killedAfter(states.size(), 0);  // killed runs by the saves they completed
  for (int run = 0; run < runs; ++run) {
    testsupport::TempDir dir("oa-kill");
    KilledSession session(dir.path());
    size_t completed = 0;
    bool wasKilled = false;
    const Clock::time_point runStart = Clock::now();
    std::uniform_int_distribution<long> moment(0, length.count());
    for (const StepResult& r : session.Run(steps, std::chrono::microseconds(moment(rng)))) {
      completed += r.saves.size();
      wasKilled |= r.killed;
    }
    if (!wasKilled)
      length = std::min(length, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - runStart));
    ASSERT_LT(completed, states.size()) << "run " << run << " saved more often than the whole session";
    killed += wasKilled;
    if (wasKilled) ++killedAfter[completed];
    const json onDisk = LoadedValues(session.prefsFile());
    const bool lastCompleted = onDisk == states[completed];
    const bool beingWritten = completed + 1 < states.size() && onDisk == states[completed + 1];
    EXPECT_TRUE(lastCompleted || beingWritten)
        << "run " << run << ": after " << completed << " completed saves the file holds " << onDisk.dump();
  }
  EXPECT_GT(killed, runs / 2) << "most runs are killed before the session ends";
  std::string spread;
  for (int n : killedAfter) spread += " " + std::to_string(n);
  std::printf("%d runs, %d killed, %zu saves a session of %.2f s; killed after 0, 1, ... saves:%s\n", runs, killed,
              states.size() - 1, static_cast<double>(length.count()) / 1e6, spread.c_str());
}

// The scripted session of a new player's first two starts (see MenuSession): the onboarding
// level from the first start, then the menu, an upgrade and level 1 won by the bot.
std::vector<Step> Session(const testsupport::TempDir& work) { return testsupport::MenuSession(work.path()).Starts(); }

TEST(KillDuringRuns, EveryKilledRunLeavesTheLastCompletedSaveOrTheNextOne) {
  testsupport::TempDir work("oa-kill-session");
  ExpectSurvivesKills(Session(work), 20);
}

TEST(LongKillDuringRuns, TwoHundredKilledRunsLeaveTheLastCompletedSaveOrTheNextOne) {
  testsupport::TempDir work("oa-kill-session");
  ExpectSurvivesKills(Session(work), 200);
}

}  // namespace
