#pragma once
// A headless run of the game program, as a player's command line would start it, with a data
// folder and a trace of its own; what it left behind is read back for the test.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

struct SimRun {
  std::string command;
  int exitCode = -1;  // -1 when the program did not exit by itself
  std::string traceText;
  std::vector<nlohmann::json> trace;
  nlohmann::json prefs;  // the preferences file after the run; discarded when there is none

  std::vector<nlohmann::json> Events(const std::string& event) const;
};

// Runs `orange-alley <args> --data-dir <dir>/<name>-data --trace <dir>/<name>.jsonl` with its
// output thrown away. A data folder left by an earlier run of the same name is used again.
// Lines of an input script, when given, are written to <dir>/<name>-input.jsonl and played.
SimRun RunSim(const std::filesystem::path& dir, const std::string& name, const std::string& args,
              const std::vector<std::string>& script = {});
// The data folder RunSim uses for `name`, made if missing, to be filled before the run.
std::filesystem::path SimDataDir(const std::filesystem::path& dir, const std::string& name);

}  // namespace testsupport
