#pragma once
// The built-in analytics service: every event becomes one JSON line,
// {"name": ..., "params": {...}, "frame": F, "t": T}, appended to a file in the user's data
// folder, and an "analytics" event of the run trace. It reports itself usable only when it
// is turned on in the settings and the file can be opened.
#include <filesystem>
#include <fstream>

#include "services/AnalyticsService.h"

namespace game {

class LocalAnalytics : public AnalyticsService {
 public:
  // file: where the lines go; enabled false: the check answers TurnedOff and nothing is written.
  LocalAnalytics(std::filesystem::path file, bool enabled);

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void Send(const std::string& eventName, const AnalyticsParams& params) override;

 private:
  std::filesystem::path file_;
  bool enabled_;
  std::ofstream out_;
};

}  // namespace game
