#pragma once
// The scripted session of a new player, two starts of `sim --menu` on one fresh data folder:
//  1. the first start: the splash, then the onboarding level, every lesson done by the
//     tutorial's script, and the way out to the menu;
//  2. the next start: the menu. The rewarded advert's hundred oranges, the carousel's arrows
//     to the ad-priced fighter and its advert, a health upgrade, Normal, level 1 won by the bot,
//     back to the menu from the win panel, and the level selector stepped between its levels.
//
// The scripts are kept in stages under fixtures/menu, each stage's frames counted from a moment
// of the run (a rewarded advert ready, the win panel). Probe runs find those moments
// in their traces, so the taps follow the game's own timing wherever the splash or an advert
// moves it.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/SimRun.h"

namespace testsupport {

class MenuSession {
 public:
  static constexpr int kSeed = 3;
  // The run 2 seconds limit: a level's fight may take minutes of game time.
  static constexpr int kSeconds = 900;

  using Events = std::vector<nlohmann::json>;

  // Probes in `work` (a folder that outlives the object) and writes both scripts there.
  explicit MenuSession(std::filesystem::path work);

  // Each start's arguments after the program's name, without the data folder and the trace.
  std::vector<std::vector<std::string>> Starts() const;
  const std::filesystem::path& firstStartScript() const { return firstScript_; }
  const std::filesystem::path& menuScript() const { return menuScript_; }
  // Writes the first start's script into `work` (the tutorial's script moved to the frame the
  // onboarding level starts at after the splash and the menu) and returns its path.
  static std::filesystem::path PlaceFirstStart(const std::filesystem::path& work);

  // RunSim with `args` (each quoted); a run that fails throws, naming its command line.
  static SimRun Sim(const std::filesystem::path& dir, const std::string& name, const std::vector<std::string>& args);
  // The script lines of a fixture with their frames moved by `shift`.
  static std::vector<nlohmann::json> Shifted(const std::string& fixture, int shift);
  static void Write(const std::filesystem::path& file, const std::vector<nlohmann::json>& lines);
  // The frame of the first event named `event` whose fields hold `fields`; -1 when none.
  static int FirstFrame(const Events& events, const std::string& event, const nlohmann::json& fields);

 private:
  void PlaceMenuStages();

  std::filesystem::path work_;
  std::filesystem::path firstScript_;
  std::filesystem::path menuScript_;
};

}  // namespace testsupport
