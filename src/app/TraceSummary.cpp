/*
 * Adds up trace events into totals and turns them into a line of text. Add does the counting,
 * while Read feeds it parsed text and Of feeds it ready-made JSON values. Describe can be called
 * at any point and reports the totals so far.
 */
#include "app/TraceSummary.h"
#include <nlohmann/json.hpp>

#include <sstream>

#include "platform/core/JsonReader.h"

namespace app {
namespace {

// The map iterates in name order, so the text does not depend on which event came first: {Player:
// 3, Enemy: 2} gives "Enemy 2, Player 3".
std::string Counts(const std::map<std::string, int>& counts) {
  std::string s;
  for (const auto& [name, n] : counts) s += (s.empty() ? "" : ", ") + name + " " + std::to_string(n);
  return s;
}

}  // namespace

void TraceSummary::Add(const nlohmann::json& line) {
  if (!line.is_object()) return;
  ++lines;
  // An object without an event still counts as a line, but matches no branch below.
  const std::string event = line.value("event", "");
  if (event == "attack") {
    ++attacks;
    ++attacksBy[line.value("obj", "?")];
  } else if (event == "reaction") {
    ++reactions;
    ++reactionsOf[line.value("obj", "?")];
    ++outcomes[line.value("outcome", "?")];
  } else if (event == "scene") {
    scenes.push_back(line.value("name", "?"));
  }
}

TraceSummary TraceSummary::Read(std::istream& in) {
  TraceSummary s;
  std::string text;
  while (std::getline(in, text)) {
    try {
      s.Add(platform::JsonReader::Parse(text, "trace"));
    } catch (const platform::JsonReadError&) {
      // A line cut short by a killed run; the others still count.
    }
  }
  return s;
}

TraceSummary TraceSummary::Of(const std::vector<nlohmann::json>& lines) {
  TraceSummary s;
  for (const nlohmann::json& l : lines) s.Add(l);
  return s;
}

std::string TraceSummary::Describe() const {
  std::ostringstream out;
  out << attacks << " attacks";
  if (!attacksBy.empty()) out << " (" << Counts(attacksBy) << ")";
  out << ", " << reactions << " reactions";
  if (!reactionsOf.empty()) out << " (" << Counts(reactionsOf) << "; " << Counts(outcomes) << ")";
  return out.str();
}

}  // namespace app
