// The input layer remembers which source pressed a key or pushed an axis last, so that
// prompts can name the controls of the device in the player's hands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "support/CaseName.h"

namespace {

using platform::Input;
using platform::KeyCode;

struct Write {
  const char* source;
  bool key;     // a key, else the left/right axis
  float value;  // 1 holds a key, 0 lets it go; an axis value
};

struct SourceCase {
  const char* name;
  std::vector<Write> writes;
  const char* last;
};
class LastSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(LastSource, IsTheSourceOfTheLatestPressOrPush) {
  Input input;
  for (const Write& w : GetParam().writes) {
    if (w.key) {
      input.SetKey(w.source, KeyCode::Z, w.value > 0.0f);
    } else {
      input.SetAxis(w.source, Input::kHorizontal, w.value);
    }
  }
  EXPECT_EQ(input.lastSource(), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, LastSource,
    ::testing::Values(SourceCase{"NothingYet", {}, ""}, SourceCase{"OnePress", {{"gamepad", true, 1.0f}}, "gamepad"},
                      SourceCase{"LaterPressWins", {{"gamepad", true, 1.0f}, {"touch", true, 1.0f}}, "touch"},
                      SourceCase{"AReleaseIsNoUse", {{"keyboard", true, 1.0f}, {"gamepad", true, 0.0f}}, "keyboard"},
                      SourceCase{"AFullPush", {{"keyboard", true, 1.0f}, {"gamepad", false, -0.9f}}, "gamepad"},
                      SourceCase{
                          "ADriftingStickIsNoUse", {{"keyboard", true, 1.0f}, {"gamepad", false, 0.3f}}, "keyboard"}),
    testsupport::ByName{});

}  // namespace
