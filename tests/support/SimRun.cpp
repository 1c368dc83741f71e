/*
 * Starts the game program through the shell, waits for it to end and reads its trace and
 * preferences back into a SimRun. SimDataDir and RunSim build the same folder name from `dir` and
 * `name`, which is how a test can fill the folder before the run.
 */
#include "support/SimRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

std::vector<nlohmann::json> SimRun::Events(const std::string& event) const {
  std::vector<nlohmann::json> out;
  // An event without an "event" field counts as "" here instead of throwing.
  for (const nlohmann::json& e : trace)
    if (e.value("event", "") == event) out.push_back(e);
  return out;
}

std::filesystem::path SimDataDir(const std::filesystem::path& dir, const std::string& name) {
  const std::filesystem::path data = dir / (name + "-data");
  std::filesystem::create_directories(data);
  return data;
}

SimRun RunSim(const std::filesystem::path& dir, const std::string& name, const std::string& args,
              const std::vector<std::string>& script) {
  const std::filesystem::path trace = dir / (name + ".jsonl");
  const std::filesystem::path data = dir / (name + "-data");
  SimRun run;
  run.command = std::string("'") + OA_BINARY + "' " + args + " --data-dir '" + data.string() + "' --trace '" +
                trace.string() + "'";
  if (!script.empty()) {
    const std::filesystem::path input = dir / (name + "-input.jsonl");
    std::ofstream out(input);
    for (const std::string& line : script) out << line << "\n";
    run.command += " --input '" + input.string() + "'";
  }
  run.command += " > /dev/null 2>&1";
  const int status = std::system(run.command.c_str());
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  std::ifstream in(trace);
  std::stringstream text;
  text << in.rdbuf();
  run.traceText = text.str();
  std::istringstream lines(run.traceText);
  // A trace that was never written leaves the list empty; a line that is not JSON throws.
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
  std::ifstream prefs(data / "prefs.json");
  // With exceptions turned off, a missing or malformed file gives a discarded value.
  run.prefs = nlohmann::json::parse(prefs, nullptr, false);
  return run;
}

}  // namespace testsupport
