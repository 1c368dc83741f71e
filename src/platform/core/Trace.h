#pragma once
// The run trace: one JSON object per line, each with "event", "frame" and "t" (game time).
// Off unless a file, a memory sink or a watcher is opened; emitting is then cheap and safe
// from anywhere on the main loop. Only the memory sink keeps lines: a long run with a file or
// a watcher holds no more memory at its end than at its start. Objects are named by their scene name, made unique per
// run ("Enemy", then "Enemy#2", ...).
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/TraceField.h"

namespace platform {

class GameObject;
class Scene;

class Trace {
 public:
  static bool Open(const std::string& file);  // false (and logged) when it cannot be written
  static void OpenMemory();                   // keeps lines in memory (tests)
  // Shows every line to `watcher` as it is emitted, beside a file or memory sink opened
  // before; Close drops it.
  static void Watch(std::function<void(const nlohmann::json&)> watcher);
  static void Close();
  static bool enabled();
  // Fields listed in place need no JSON where they are made; a line nothing watches costs no
  // JSON at all. Fields already in JSON (built from data of any shape) go through EmitJson,
  // which needs the whole of nlohmann/json.hpp at the caller.
  static void Emit(const std::string& event);
  static void Emit(const std::string& event, std::initializer_list<TraceField> fields);
  static void Emit(const std::string& event, const TraceValue::Object& fields);  // fields built up in steps
  static void EmitJson(const std::string& event, nlohmann::json fields);
  // Hands the file sink's buffered lines to the system now, for a line that must survive the
  // process being killed right after it (the preferences' saves).
  static void Flush();
  static std::string NameOf(const GameObject* object);
  // Called as an object or a scene goes, so that names stay unique per scene and an address
  // reused by a new object does not carry an old name.
  static void Forget(const GameObject* object);
  static void ForgetScene(const Scene* scene);
  // Lines kept by the memory sink.
  static const std::vector<nlohmann::json>& Lines();
  static std::vector<nlohmann::json> Events(const std::string& event);
};

}  // namespace platform
