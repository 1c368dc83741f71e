#pragma once
// The run trace: one JSON object per line, each with "event", "frame" and "t" (game time).
// Off unless a file or a memory sink is opened; emitting is then cheap and safe from
// anywhere on the main loop. Objects are named by their scene name, made unique per
// run ("Enemy", then "Enemy#2", ...).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Trace {
 public:
  static bool Open(const std::string& file);  // false (and logged) when it cannot be written
  static void OpenMemory();                   // keeps lines in memory (tests)
  static void Close();
  static bool enabled();
  // Emitting with fields needs the whole of nlohmann/json.hpp where the fields are made.
  static void Emit(const std::string& event);
  static void Emit(const std::string& event, nlohmann::json fields);
  static std::string NameOf(const GameObject* object);
  // Lines kept by the memory sink.
  static const std::vector<nlohmann::json>& Lines();
  static std::vector<nlohmann::json> Events(const std::string& event);
};

}  // namespace platform
