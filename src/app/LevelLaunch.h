#pragma once
// What the menus will do before the level scene loads, for the command line: the level to
// play, the difficulty stored under "DIFF" in the run's data folder, and the chosen fighter.
#include <stdexcept>
#include <string>

namespace platform {
class Engine;
}

namespace app {

// A level, difficulty or fighter the game does not have (exit 2).
class LaunchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LevelLaunch {
  int level = 0;        // 1..26
  int difficulty = -1;  // 0..3; -1 keeps what is stored
  int fighter = -1;     // a player fighter's _id; -1 keeps the designer default
};

// The template of the player fighter whose PlayerControl has this _id; throws LaunchError
// when none has.
std::string FighterTemplatePath(platform::Engine& engine, int id);

// Sets GlobalVariables and the stored difficulty; returns the scene to load ("Level").
// Throws LaunchError naming what is wrong.
std::string PrepareLevel(platform::Engine& engine, const LevelLaunch& launch);

}  // namespace app
