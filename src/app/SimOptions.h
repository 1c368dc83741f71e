#pragma once
// Options of a headless run (`orange-alley sim`).
#include <cstdint>
#include <string>

namespace app {

struct SimOptions {
  // Game seconds to run; below 0 when not given: a level runs until its match ends (at most
  // kLevelSeconds), a run from the splash kMenuSeconds, anything else kShortSeconds.
  float seconds = -1.0f;
  static constexpr float kShortSeconds = 10.0f;
  static constexpr float kMenuSeconds = 60.0f;
  static constexpr float kLevelSeconds = 900.0f;
  uint32_t seed = 1;
  std::string dataDir;
  std::string assetsDir;
  std::string inputFile;
  std::string traceFile;
  std::string screenshot;
  std::string ads;  // how the house adverts behave (fill, no-fill, fail-open, off); "": the setting
  int frames = 0;
  int level = 0;
  int difficulty = -1;  // stored under "DIFF" before the level loads; -1 keeps what is stored
  int fighter = -1;     // the player fighter's _id; -1: the level's default
  int enemies = 1;
  bool sandbox = false;
  bool menu = false;     // start at the splash, as the game in a window does
  bool restart = false;  // the sandbox fight begins again after each match
  bool autoplay = false;
  bool noAi = false;
  bool demo = false;
};

// Runs the headless simulation and prints its summary; returns the process exit code.
int RunSim(const SimOptions& options);

}  // namespace app
