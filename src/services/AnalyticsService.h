#pragma once
// What the game asks of an analytics service, by role: a dependency check that answers with
// a status, and sending an event by name, with or without string parameters. GameAnalytics
// is the only caller; nothing it is given leaves the machine.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

enum class DependencyStatus { Available, TurnedOff, UnavailableOther };

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Answers once, on the main loop, some time after the call.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void Send(const std::string& eventName, const AnalyticsParams& params) = 0;
};

}  // namespace game
