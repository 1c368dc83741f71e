#pragma once
// Names of the match's trace events and of their fields, written once for the emitters, the
// run summary and the tests.

namespace game::match_trace {

inline constexpr const char* kLevel = "level";  // level, difficulty, special, waves, enemies, bosses, oranges
inline constexpr const char* kWave = "wave";    // index
// obj, kind, boss, side, z, health, punch, kick, technique, oranges
inline constexpr const char* kSpawn = "spawn";
inline constexpr const char* kDeath = "death";      // obj
inline constexpr const char* kPercent = "percent";  // value
inline constexpr const char* kMatch = "match";      // result, level, percent, oranges
inline constexpr const char* kPanel = "panel";      // name, shown

// Values of spawn's "side" and match's "result".
inline constexpr const char* kPlaced = "placed";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kRight = "right";
inline constexpr const char* kCompleted = "completed";
inline constexpr const char* kGameOver = "game_over";

}  // namespace game::match_trace
