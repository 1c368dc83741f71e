/*
 * Checks JSON-lines input scripts from their text to the key and axis state they produce. Parse
 * turns text into a script, Attach connects it to a TestWorld's engine, and PlayThrough advances
 * that world to a chosen frame before the engine's Input is read. Attaching comes before the
 * frames are run, because each step belongs to a frame number. The remaining tests stop at
 * reading: a malformed line must raise ScriptError with file, line and problem, and Load must name
 * a path it cannot use.
 */
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/input/Input.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using platform::Input;
using platform::KeyCode;
using platform::ScriptedInput;
using platform::ScriptError;

namespace {

ScriptedInput Parse(const std::string& text) {
  std::istringstream in(text);
  return ScriptedInput::Parse(in, "moves.jsonl");
}

// Runs frames until the given frame number has been played; its latched input is then readable.
void PlayThrough(testsupport::TestWorld& world, int frame) {
  // frameCount is taken as the number of the next frame to run: with it at 2, asking for frame 4
  // runs 4 + 1 - 2 = 3 frames, namely 2, 3 and 4. Frames must therefore be asked for in rising
  // order.
  world.Frames(frame + 1 - world.engine().time().frameCount);
}

}  // namespace

TEST(ScriptedInput, KeysAreHeldFromDownToUpAndAxesKeepTheirValue) {
  testsupport::TestWorld world;
  // The blank third line must be skipped, and no line names frame 4, so whatever is seen there is
  // carried over from frame 3.
  Parse(R"({"frame": 2, "axis": {"Keyboard Left-Right": 1.0}}
{"frame": 3, "down": "Z"}

{"frame": 5, "up": "Z", "axis": {"Keyboard Left-Right": -0.5, "Keyboard Up-Down": 0.25}}
)")
      .Attach(world.engine());
  Input& in = world.engine().input();

  PlayThrough(world, 1);
  EXPECT_EQ(in.Axis(Input::kHorizontal), 0.0f);
  PlayThrough(world, 2);
  EXPECT_EQ(in.Axis(Input::kHorizontal), 1.0f);
  EXPECT_FALSE(in.Key(KeyCode::Z));
  PlayThrough(world, 3);
  EXPECT_TRUE(in.KeyDown(KeyCode::Z));
  EXPECT_EQ(in.Axis(Input::kHorizontal), 1.0f);  // still held from frame 2
  PlayThrough(world, 4);
  EXPECT_TRUE(in.Key(KeyCode::Z));
  EXPECT_FALSE(in.KeyDown(KeyCode::Z));
  PlayThrough(world, 5);
  EXPECT_TRUE(in.KeyUp(KeyCode::Z));
  EXPECT_EQ(in.Axis(Input::kHorizontal), -0.5f);
  EXPECT_EQ(in.Axis(Input::kVertical), 0.25f);
}

// KeyDown is seen in frame 1 and KeyUp only in frame 2, so a press and release on one line stay
// visible as two separate edges. Left has no release and is still held.
TEST(ScriptedInput, DownAndUpInOneFrameIsOneFramePress) {
  testsupport::TestWorld world;
  Parse(R"({"frame": 1, "down": ["X", "Left"], "up": "X"})").Attach(world.engine());
  Input& in = world.engine().input();
  PlayThrough(world, 1);
  EXPECT_TRUE(in.KeyDown(KeyCode::X));
  EXPECT_TRUE(in.KeyDown(KeyCode::LeftArrow));
  PlayThrough(world, 2);
  EXPECT_TRUE(in.KeyUp(KeyCode::X));
  EXPECT_TRUE(in.Key(KeyCode::LeftArrow));
}

TEST(ScriptedInput, ItWritesThroughItsOwnSource) {
  testsupport::TestWorld world;
  Parse(R"({"frame": 0, "down": "V"}
{"frame": 2, "up": "V"})")
      .Attach(world.engine());
  Input& in = world.engine().input();
  // A key counts as held while any source holds it. The script releases V at frame 2, but this
  // separate keyboard entry keeps Key true until its source is cleared too.
  in.SetKey("keyboard", KeyCode::V, true);
  PlayThrough(world, 2);
  // The script let go, the keyboard still holds it.
  EXPECT_TRUE(in.Key(KeyCode::V));
  in.ClearSource(ScriptedInput::kSource);
  in.ClearSource("keyboard");
  PlayThrough(world, 3);
  EXPECT_FALSE(in.Key(KeyCode::V));
}

TEST(ScriptedInput, BadLinesNameTheFileTheLineAndTheProblem) {
  struct Case {
    std::string text;
    int line;
    std::string fragment;
  };
  const Case cases[] = {
      {"{\"frame\": 1, \"down\": \"Z\"}\n{\"frame\": 2, \"down\": \"Q\"}", 2, "unknown key \"Q\""},
      {"{\"frame\": 1, \"down\": \"Z\"", 1, "not valid JSON"},
      {"[1, 2]", 1, "expected an object"},
      {"{\"down\": \"Z\"}", 1, "missing \"frame\""},
      {"{\"frame\": -1, \"down\": \"Z\"}", 1, "whole number"},
      {"{\"frame\": 1.5, \"down\": \"Z\"}", 1, "whole number"},
      {"\n\n{\"frame\": 1, \"press\": \"Z\"}", 3, "unknown field \"press\""},
      {"{\"frame\": 1, \"axis\": {\"Horizontal\": 1}}", 1, "unknown axis \"Horizontal\""},
      {"{\"frame\": 1, \"axis\": {\"Keyboard Up-Down\": 2}}", 1, "-1..1"},
      {"{\"frame\": 1, \"axis\": {\"Keyboard Up-Down\": \"up\"}}", 1, "needs a number"},
      {"{\"frame\": 1, \"up\": 5}", 1, "key name"},
      {"{\"frame\": 1, \"text\": 5}", 1, "a string to type"},
      {"{\"frame\": 1, \"up\": [\"Z\", 5]}", 1, "as strings"},
      {"{\"frame\": 9, \"down\": \"Z\"}\n{\"frame\": 3, \"up\": \"Z\"}", 2, "frame 3 comes after frame 9"},
      {"{\"frame\": 1}\n{\"frame\": 2, \"axis\": {\"Keyboard Up-Down\": 1e400}}", 2, "1e400"},
      {"{\"frame\": 1}\n{\"frame\": 1e400}", 2, "1e400"},
      {"{\"frame\": 1, \"down\": " + std::string(100000, '[') + "\"Z\"" + std::string(100000, ']') + "}", 1,
       "nesting deeper than"},
      {"{\"frame\": 1, \"tap-random\": 1}", 1, "\"tap-random\" must be true or"},
      {"{\"frame\": 1, \"tap-random\": {\"but\": []}}", 1, "\"tap-random\" must be true or"},
      {"{\"frame\": 1, \"tap-random\": {\"except\": [\"Quit\", 3]}}", 1, "names as strings, found 3"},
      {"{\"frame\": 1, \"tap\": \"Go\", \"tap-random\": true}", 1, "not both"},
  };
  for (const Case& c : cases) {
    try {
      // Only ScriptError is caught: an exception of another type leaves the loop and fails the
      // test, also for the 100000 nested brackets and the out-of-range 1e400.
      Parse(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.file, "moves.jsonl") << c.text;
      EXPECT_EQ(e.line, c.line) << c.text;
      EXPECT_NE(e.problem.find(c.fragment), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("moves.jsonl:" + std::to_string(c.line) + ":"), std::string::npos);
    }
  }
}

TEST(ScriptedInput, AMissingFileIsAnErrorNamingIt) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "none.jsonl";
  try {
    ScriptedInput::Load(file);
    ADD_FAILURE() << "loaded a missing file";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.file, file.string());
  }
}

TEST(ScriptedInput, AFolderIsNoScript) {
  testsupport::TempDir dir;
  try {
    ScriptedInput::Load(dir.path());
    ADD_FAILURE() << "a folder read as a script";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.file, dir.path().string());
    EXPECT_NE(e.problem.find("not a regular file"), std::string::npos) << e.what();
  }
}

TEST(ScriptedInput, LoadsFromAFile) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "walk.jsonl";
  // The temporary stream closes at the end of this statement, so both lines are written out before
  // Load opens the file.
  std::ofstream(file) << "{\"frame\": 4, \"down\": \"Space\"}\n{\"frame\": 7, \"up\": \"Space\"}\n";
  ScriptedInput script = ScriptedInput::Load(file);
  ASSERT_EQ(script.steps().size(), 2u);
  EXPECT_EQ(script.steps()[1].line, 2);
  EXPECT_EQ(script.lastFrame(), 7);
}
