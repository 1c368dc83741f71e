/*
 * Records events as JSON lines for a file, an in-memory list and a watcher, whichever are set.
 * Emit turns its fields into JSON, and EmitJson adds the event name and engine clock and passes
 * the line on. All of it shares one process-wide TraceState rather than one per engine. Open and
 * OpenMemory begin by closing, which also drops the watcher, so Watch has to be called after them.
 */
#include "platform/core/Trace.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <type_traits>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

struct TraceState {
  std::unique_ptr<std::ofstream> file;
  bool memory = false;
  std::function<void(const nlohmann::json&)> watcher;
  std::vector<nlohmann::json> lines;
  std::map<const GameObject*, std::string> names;
  // Names are made unique per scene: a scene that starts again names its objects afresh.
  std::map<std::pair<const Scene*, std::string>, int> used;
};

// Built on first use, so tracing doesn't depend on the order in which static objects are
// initialized.
TraceState& State() {
  static TraceState state;
  return state;
}

// Declared ahead because the two overloads call each other for nested objects.
nlohmann::json ToJson(const TraceValue& value);

nlohmann::json ToJson(const TraceValue::Object& fields) {
  nlohmann::json object = nlohmann::json::object();
  // The first of two equal keys wins, as when the object is written as a JSON initializer.
  for (const TraceField& field : fields) object.emplace(field.key, ToJson(field.value));
  return object;
}

nlohmann::json ToJson(const TraceValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::shared_ptr<const TraceValue::Object>>) {
          return ToJson(*v);
        } else if constexpr (std::is_same_v<V, std::shared_ptr<const TraceValue::Array>>) {
          nlohmann::json array = nlohmann::json::array();
          for (const TraceValue& item : *v) array.push_back(ToJson(item));
          return array;
        } else {
          return nlohmann::json(v);
        }
      },
      value.value());
}

}  // namespace

bool Trace::Open(const std::string& file) {
  // Closing comes first, so a failed open leaves tracing off rather than writing to the previous
  // file.
  Close();
  auto out = std::make_unique<std::ofstream>(file, std::ios::trunc);
  if (!*out) {
    Log::Error("Trace file " + file + " couldn't be opened");
    return false;
  }
  State().file = std::move(out);
  return true;
}

void Trace::OpenMemory() {
  Close();
  State().memory = true;
}

void Trace::Watch(std::function<void(const nlohmann::json&)> watcher) { State().watcher = std::move(watcher); }

void Trace::Close() {
  TraceState& s = State();
  if (s.file) s.file->flush();
  s.file.reset();
  s.memory = false;
  s.watcher = nullptr;
  s.lines.clear();
  s.names.clear();
  s.used.clear();
}

void Trace::Flush() {
  if (State().file) State().file->flush();
}

bool Trace::enabled() { return State().file || State().memory || State().watcher; }

void Trace::Emit(const std::string& event) { EmitJson(event, nlohmann::json::object()); }

void Trace::Emit(const std::string& event, std::initializer_list<TraceField> fields) {
  // Tested before the conversion, so that no JSON is built while tracing is off.
  if (!enabled()) return;
  EmitJson(event, ToJson(TraceValue::Object(fields)));
}

void Trace::Emit(const std::string& event, const TraceValue::Object& fields) {
  if (!enabled()) return;
  EmitJson(event, ToJson(fields));
}

void Trace::EmitJson(const std::string& event, nlohmann::json fields) {
  TraceState& s = State();
  if (!enabled()) return;
  nlohmann::json line = nlohmann::json::object();
  line["event"] = event;
  // Events emitted while no engine is current are still recorded, but without frame and time.
  if (Engine::HasCurrent()) {
    line["frame"] = Engine::Current().time().frameCount;
    line["t"] = Engine::Current().time().time;
  }
  // Copied in last, so a field named "event", "frame" or "t" replaces the standard value.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // Text from outside (a typed name) may not be UTF-8: replace such bytes rather than throw.
  if (s.file) *s.file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (s.watcher) s.watcher(line);
  // Moved from, so this must stay after the file and the watcher have used the line.
  if (s.memory) s.lines.push_back(std::move(line));
}

std::string Trace::NameOf(const GameObject* object) {
  if (!object) return "";
  TraceState& s = State();
  // The first name given is kept, so renaming an object later doesn't change how it appears in the
  // trace.
  if (auto it = s.names.find(object); it != s.names.end()) return it->second;
  const std::string& base = object->name;
  // Three objects called Coin in one scene become Coin, Coin#2 and Coin#3. Forget doesn't give
  // numbers back, so a fourth is Coin#4 even if the others are gone.
  const int n = ++s.used[{object->scene(), base}];
  std::string name = n == 1 ? base : base + "#" + std::to_string(n);
  s.names[object] = name;
  return name;
}

// An object's address may be reused by a later one: what is gone must not lend it its name.
void Trace::Forget(const GameObject* object) { State().names.erase(object); }

// The counters are keyed by the scene's address, which a later scene may reuse; dropping them lets
// that one count from 1.
void Trace::ForgetScene(const Scene* scene) {
  auto& used = State().used;
  std::erase_if(used, [scene](const auto& entry) { return entry.first.first == scene; });
}

const std::vector<nlohmann::json>& Trace::Lines() { return State().lines; }

// Searches the in-memory lines only, so the result is empty unless OpenMemory was called.
std::vector<nlohmann::json> Trace::Events(const std::string& event) {
  std::vector<nlohmann::json> out;
  for (const auto& l : State().lines) {
    if (l.value("event", "") == event) out.push_back(l);
  }
  return out;
}

}  // namespace platform
