#pragma once
// Scripted input for headless runs: a JSON-lines file, one object a line, each naming the
// frame (counted from 0) at which it acts and what it changes:
//
//   {"frame": 30, "axis": {"Keyboard Left-Right": 1.0}}
//   {"frame": 45, "down": "Z"}
//   {"frame": 52, "up": ["V", "Left"]}
//
// An axis keeps its value until a later line changes it; a key is held from its "down" to
// its "up" (a key that goes down and up in the same frame is held for that one frame).
// A line may also tap the UI: {"frame": 90, "tap": "ObjectName"} at the centre of a named
// object, {"frame": 90, "tap": [x, y]} at a point of the 1920x1080 reference canvas (origin
// bottom left); {"frame": 90, "tap-random": true} at one of the controls a finger could press
// then, picked with the engine's seeded random ({"tap-random": {"except": ["Quit"]}} leaves
// those names out); {"frame": 95, "text": "Rico"} types the text into the UI's focused text
// field, as a keyboard's text input does (beside a "tap-random", only when the tap focused one).
// Taps and text go to the handler given to Attach.
// Blank lines are skipped. Lines must come in frame order. The script writes through its
// own input source, so a keyboard or a bot can play alongside it.
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/KeyCode.h"

namespace platform {

class Engine;
class Input;

// A line of a script that cannot be read: which file, which line (from 1) and what was wrong.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(std::string file, int line, std::string problem)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + problem),
        file(std::move(file)),
        line(line),
        problem(std::move(problem)) {}
  std::string file;
  int line;
  std::string problem;
};

struct ScriptStep {
  int frame = 0;
  int line = 0;  // where it came from, for messages
  std::vector<std::pair<std::string, float>> axes;
  std::vector<KeyCode> down;
  std::vector<KeyCode> up;
  std::optional<std::string> tapName;
  std::optional<std::pair<float, float>> tapAt;
  bool tapRandom = false;
  std::vector<std::string> tapExcept;  // names a random tap leaves out
  std::optional<std::string> text;     // typed into the focused text field
  bool taps() const { return tapName || tapAt || tapRandom; }
  bool usesUi() const { return taps() || text; }
};

class ScriptedInput {
 public:
  static constexpr const char* kSource = "script";

  // Throws ScriptError for a missing file or a bad line.
  static ScriptedInput Load(const std::filesystem::path& file);
  // `shownName` names the script in messages.
  static ScriptedInput Parse(std::istream& in, const std::string& shownName);

  const std::vector<ScriptStep>& steps() const { return *steps_; }
  // The last frame any line acts on (-1 for an empty script).
  int lastFrame() const;

  // Writes every step due by `frame` that has not been applied yet into the input layer.
  void ApplyUpTo(Input& input, int frame);
  // Feeds the engine: each frame, before input is latched, the steps of that frame are written.
  // The engine keeps its own copy of the script.
  // Taps and typed text go to `tap`, with the script's name for messages; a script with
  // either needs one.
  using TapHandler = std::function<void(const ScriptStep& step, const std::string& file)>;
  void Attach(Engine& engine, TapHandler tap = {}) const;
  const std::string& name() const { return name_; }

 private:
  std::shared_ptr<std::vector<ScriptStep>> steps_ = std::make_shared<std::vector<ScriptStep>>();
  size_t next_ = 0;
  std::string name_;
};

}  // namespace platform
