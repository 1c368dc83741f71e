// A lesson's text with the player's own controls put in.
#include <gtest/gtest.h>

#include <string>

#include "onboarding/PromptWords.h"
#include "support/CaseName.h"

namespace {

using game::PromptWords;

// The words stand in the order defend, punch, kick, jump, grab, continue. All six differ, so a
// token given another one's words fails the comparison.
PromptWords Keyboard() { return PromptWords{"Hold V", "Press Z", "Press X", "Press Space", "Press C", "Press Enter"}; }

// The expected text is compared whole, so characters lost or added around a token fail too.
struct ExpandCase {
  const char* name;
  const char* text;
  const char* expected;
};
class Expand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(Expand, PutsInTheWordsOfEveryKnownToken) { EXPECT_EQ(Keyboard().Expand(GetParam().text), GetParam().expected); }

// Text that is not a complete known token comes through unchanged: "{Kik}" keeps its braces and
// "{Punch" without its end stays as typed, while a known token later in the same text is still
// replaced.
INSTANTIATE_TEST_SUITE_P(Texts, Expand,
                         ::testing::Values(ExpandCase{"Plain", "No controls here.", "No controls here."},
                                           ExpandCase{"OneToken", "{Punch} twice.", "Press Z twice."},
                                           ExpandCase{"EveryToken", "{Defend},{Punch},{Kick},{Jump},{Grab},{Continue}",
                                                      "Hold V,Press Z,Press X,Press Space,Press C,Press Enter"},
                                           ExpandCase{"TokensSideBySide", "{Kick}{Kick}", "Press XPress X"},
                                           ExpandCase{"UnknownStays", "{Kik} and {Jump}", "{Kik} and Press Space"},
                                           ExpandCase{"UnclosedBrace", "a {Punch", "a {Punch"}),
                         testsupport::ByName{});

// The unknown token is given with its brace or braces, and an empty string means that all tokens
// were known.
struct TokenCase {
  const char* name;
  const char* text;
  const char* unknown;
};
class Unknown : public ::testing::TestWithParam<TokenCase> {};

// Called without a PromptWords object, since the set of known tokens does not depend on a device's
// words.
TEST_P(Unknown, NamesTheFirstTokenNoDeviceHasWordsFor) {
  EXPECT_EQ(PromptWords::UnknownToken(GetParam().text), GetParam().unknown);
}

// Known tokens before the bad one are passed over: "{Grab} then {Grap}" gives "{Grap}". Case
// matters, and an unclosed token is reported up to the end of the text, even when its name is a
// known one.
INSTANTIATE_TEST_SUITE_P(Texts, Unknown,
                         ::testing::Values(TokenCase{"AllKnown", "{Grab} then {Continue}", ""},
                                           TokenCase{"Misspelt", "{Grab} then {Grap}", "{Grap}"},
                                           TokenCase{"WrongCase", "{punch}", "{punch}"},
                                           TokenCase{"Unclosed", "{Grab} then {Jump", "{Jump"}),
                         testsupport::ByName{});

struct SourceCase {
  const char* name;
  const char* source;
  game::PromptDevice device;
};
class Device : public ::testing::TestWithParam<SourceCase> {};

TEST_P(Device, FollowsTheSourceOfTheLastInput) {
  EXPECT_EQ(game::DeviceOfSource(GetParam().source), GetParam().device);
}

// Keyboard is also the answer for "script" and for the empty source before any input, so a panel
// has words from the start.
INSTANTIATE_TEST_SUITE_P(Sources, Device,
                         ::testing::Values(SourceCase{"Gamepad", "gamepad", game::PromptDevice::Gamepad},
                                           SourceCase{"Touch", "touch", game::PromptDevice::Touch},
                                           SourceCase{"Keyboard", "keyboard", game::PromptDevice::Keyboard},
                                           SourceCase{"ScriptTypesKeys", "script", game::PromptDevice::Keyboard},
                                           SourceCase{"NothingYet", "", game::PromptDevice::Keyboard}),
                         testsupport::ByName{});

}  // namespace
