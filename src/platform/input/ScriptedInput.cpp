/*
 * Turns JSON-lines text into steps stamped with a frame, and plays them into Input as the frame
 * count advances. Load opens the file for Parse, which gives each non-blank line to a LineReader
 * and refuses frames that run backwards. Attach hooks a copy into the engine's beforeFrame list,
 * where ApplyUpTo moves a cursor over the due steps and the UI steps among them then go to the tap
 * handler. Copies of a script share one step list, but each has its own cursor.
 */
#include "platform/input/ScriptedInput.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/JsonReader.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

using Json = nlohmann::json;

constexpr const char* kKnownKeys = "Z, X, C, V, P, Space, Escape, Enter, Left, Right, Up, Down";

// Checks and converts one line. It keeps only a reference to the file name, so it must not outlive
// that string; Parse uses it as a temporary within one statement.
class LineReader {
 public:
  LineReader(const std::string& file, int line) : file_(file), line_(line) {}

  // Because this throws, code after a failed check can rely on the check: Key dereferences its
  // optional straight after calling it.
  [[noreturn]] void Fail(const std::string& problem) const { throw ScriptError(file_, line_, problem); }

  ScriptStep Read(const std::string& text) const {
    Json j;
    try {
      j = JsonReader::Parse(text, file_);
    } catch (const JsonReadError& e) {
      Fail("not valid JSON at column " + std::to_string(e.column) + " (" + e.problem + ")");
    }
    if (!j.is_object()) Fail("expected an object such as {\"frame\": 30, \"down\": \"Z\"}");
    // Unknown fields are refused so that a misspelt one, such as "dwon", stops the load instead of
    // leaving a step that silently does nothing.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if (k != "frame" && k != "axis" && k != "down" && k != "up" && k != "tap" && k != "tap-random" && k != "text") {
        Fail("unknown field \"" + k + "\" (expected frame, axis, down, up, tap, tap-random or text)");
      }
    }
    ScriptStep step;
    step.line = line_;
    step.frame = Frame(j);
    if (j.contains("axis")) step.axes = Axes(j["axis"]);
    if (j.contains("down")) step.down = Keys(j["down"], "down");
    if (j.contains("up")) step.up = Keys(j["up"], "up");
    if (j.contains("tap")) Tap(j["tap"], step);
    if (j.contains("tap-random")) TapRandom(j["tap-random"], step);
    // This tests the parsed values, not which fields are present, so "tap-random": false beside a
    // "tap" is accepted.
    if (step.tapRandom && (step.tapName || step.tapAt)) Fail("a line taps once: \"tap\" or \"tap-random\", not both");
    if (j.contains("text")) step.text = Text(j["text"]);
    return step;
  }

 private:
  int Frame(const Json& j) const {
    if (!j.contains("frame")) Fail("missing \"frame\" (the frame number, from 0, at which the line acts)");
    const Json& f = j["frame"];
    // The upper bound keeps the cast to int below lossless. A value written as 30.0 is refused,
    // since the parser stores it as a float.
    if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > 100000000) {
      Fail("\"frame\" must be a whole number from 0, found " + f.dump());
    }
    return static_cast<int>(f.get<long long>());
  }

  std::vector<std::pair<std::string, float>> Axes(const Json& a) const {
    if (!a.is_object()) Fail("\"axis\" must be an object of axis names and values");
    std::vector<std::pair<std::string, float>> out;
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (it.key() != Input::kVertical && it.key() != Input::kHorizontal) {
        Fail("unknown axis \"" + it.key() + "\" (expected \"" + Input::kVertical + "\" or \"" + Input::kHorizontal +
             "\")");
      }
      if (!it.value().is_number()) Fail("axis \"" + it.key() + "\" needs a number, found " + it.value().dump());
      const double v = it.value().get<double>();
      // The range is checked on the double, before narrowing: 1.00000001 is refused here, though
      // as a float it would round to 1.
      if (v < -1.0 || v > 1.0) Fail("axis \"" + it.key() + "\" must lie in -1..1, found " + it.value().dump());
      out.emplace_back(it.key(), static_cast<float>(v));
    }
    return out;
  }

  // A single name and an array end up in the same form, so "Z" and ["Z"] are equal; an empty array
  // is accepted and presses nothing.
  std::vector<KeyCode> Keys(const Json& k, const char* what) const {
    std::vector<KeyCode> out;
    if (k.is_string()) {
      out.push_back(Key(k, what));
    } else if (k.is_array()) {
      for (const Json& one : k) out.push_back(Key(one, what));
    } else {
      Fail(std::string("\"") + what + "\" must be a key name or an array of key names");
    }
    return out;
  }

  void Tap(const Json& t, ScriptStep& step) const {
    if (t.is_string()) {
      step.tapName = t.get<std::string>();
      return;
    }
    // A string has already been taken as an object's name, so only a pair of numbers is left. The
    // point is not checked against the canvas size.
    if (!t.is_array() || t.size() != 2 || !t[0].is_number() || !t[1].is_number()) {
      Fail("\"tap\" must be a UI object's name or a point [x, y] of the 1920x1080 canvas, found " + t.dump());
    }
    step.tapAt = std::make_pair(t[0].get<float>(), t[1].get<float>());
  }

  void TapRandom(const Json& t, ScriptStep& step) const {
    constexpr const char* kExpected = "\"tap-random\" must be true or {\"except\": [names]}, found ";
    if (t.is_boolean()) {
      step.tapRandom = t.get<bool>();
      return;
    }
    if (!t.is_object() || t.size() != 1 || !t.contains("except") || !t["except"].is_array()) Fail(kExpected + t.dump());
    for (const Json& name : t["except"]) {
      if (!name.is_string()) Fail(std::string("\"except\" lists names as strings, found ") + name.dump());
      step.tapExcept.push_back(name.get<std::string>());
    }
    // Set only once every name has passed; an empty "except" list therefore means the same as
    // true.
    step.tapRandom = true;
  }

  std::string Text(const Json& t) const {
    if (!t.is_string()) Fail("\"text\" must be a string to type, found " + t.dump());
    return t.get<std::string>();
  }

  KeyCode Key(const Json& name, const char* what) const {
    if (!name.is_string()) Fail(std::string("\"") + what + "\" must name keys as strings, found " + name.dump());
    std::optional<KeyCode> key = KeyFromName(name.get<std::string>());
    if (!key) Fail("unknown key " + name.dump() + " (known: " + kKnownKeys + ")");
    return *key;
  }

  const std::string& file_;
  int line_;
};

// The carriage return counts as blank because getline strips only the newline, so empty lines of a
// CRLF file are skipped too.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

ScriptedInput ScriptedInput::Load(const std::filesystem::path& file) {
  std::error_code ec;
  // A folder opens as a stream too, and would read as an empty script.
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
    throw ScriptError(file.string(), 0, "the input script is not a regular file");
  }
  std::ifstream in(file);
  if (!in) throw ScriptError(file.string(), 0, "the input script cannot be read (missing or unreadable)");
  return Parse(in, file.string());
}

ScriptedInput ScriptedInput::Parse(std::istream& in, const std::string& shownName) {
  ScriptedInput script;
  script.name_ = shownName;
  std::string text;
  int line = 0;
  int previousFrame = 0;
  while (std::getline(in, text)) {
    // Blank lines are counted before they are skipped, so messages give the line number an editor
    // shows.
    ++line;
    if (Blank(text)) continue;
    ScriptStep step = LineReader(shownName, line).Read(text);
    // Out of order lines are nearly always a typo in a frame number; say so rather than guess.
    if (step.frame < previousFrame) {
      throw ScriptError(shownName, line,
                        "frame " + std::to_string(step.frame) + " comes after frame " + std::to_string(previousFrame) +
                            " (lines must be in frame order)");
    }
    previousFrame = step.frame;
    script.steps_->push_back(std::move(step));
  }
  return script;
}

int ScriptedInput::lastFrame() const { return steps_->empty() ? -1 : steps_->back().frame; }

// The cursor only moves forward, so each step is applied once. With steps at frames 30, 45 and 52,
// a call for 45 applies the first two, a repeat does nothing, and a jump to 60 catches up with the
// third.
void ScriptedInput::ApplyUpTo(Input& input, int frame) {
  const std::vector<ScriptStep>& steps = *steps_;
  for (; next_ < steps.size() && steps[next_].frame <= frame; ++next_) {
    const ScriptStep& s = steps[next_];
    for (const auto& [axis, value] : s.axes) input.SetAxis(kSource, axis, value);
    // Downs before ups: a key pressed and released in one frame still counts as one press.
    for (KeyCode k : s.down) input.SetKey(kSource, k, true);
    if (!s.down.empty()) input.NoteKeys();
    for (KeyCode k : s.up) input.SetKey(kSource, k, false);
  }
}

void ScriptedInput::Attach(Engine& engine, TapHandler tap) const {
  // The cursor must survive from frame to frame, so the copy lives behind a shared pointer held by
  // the callback. Its cursor goes back to 0, so the engine plays the whole script even if this
  // object has already applied some steps.
  auto feed = std::make_shared<ScriptedInput>(*this);
  feed->next_ = 0;
  Engine* e = &engine;
  engine.beforeFrame.push_back([feed, e, tap] {
    const size_t from = feed->next_;
    feed->ApplyUpTo(e->input(), e->time().frameCount);
    // ApplyUpTo has moved the cursor, so from up to next_ are exactly the steps it just applied.
    // Keys and axes of all of them are written before the first tap or text is delivered.
    for (size_t i = from; i < feed->next_; ++i) {
      const ScriptStep& step = (*feed->steps_)[i];
      if (!step.usesUi()) continue;
      // A missing handler is noticed only when the first UI step falls due, not in Attach, so a
      // script without such steps runs without one.
      if (!tap) throw ScriptError(feed->name_, step.line, "a tap or text, but this run has no UI for it");
      tap(step, feed->name_);
    }
  });
}

}  // namespace platform
