#pragma once
// Counts what a run's trace says happened: attacks by attacker and reactions by target, with
// their outcomes, for the summary a headless run prints.
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

struct TraceSummary {
  int lines = 0;
  int attacks = 0;
  int reactions = 0;
  std::map<std::string, int> attacksBy;    // attacker name -> attacks
  std::map<std::string, int> reactionsOf;  // target name -> reactions
  std::map<std::string, int> outcomes;     // "weak", "heavy", ... -> reactions
  std::vector<std::string> scenes;

  void Add(const nlohmann::json& line);
  // Reads JSON lines; lines that are not JSON objects are skipped (the run wrote them all).
  static TraceSummary Read(std::istream& in);
  static TraceSummary Of(const std::vector<nlohmann::json>& lines);
  // "3 attacks (Player 3), 3 reactions (Enemy 3: weak 3)"
  std::string Describe() const;
};

}  // namespace app
