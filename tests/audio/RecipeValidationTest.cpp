/*
 * Feeds recipe JSON to a RecipeBook and checks both outcomes: a malformed document raises an
 * AssetError with file, JSON path and expectation, and a good one comes out as clip paths, variant
 * counts and parsed patterns. A table of bad documents, put together from string macros, drives
 * one parameterized test. The last tests go through the asset checks instead, where errors are
 * gathered in a list and not thrown, first over scratch files and then over the game's recipes.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/AudioTestKit.h"
#include "platform/assets/AssetChecks.h"
#include "platform/assets/Resources.h"
#include "platform/audio/RecipeBook.h"
#include "platform/host/EngineTypes.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// One row of the table. The path has to match exactly, while expected is looked up as a substring,
// so the wording around it may change freely.
struct BadRecipe {
  const char* what;
  const char* json;
  const char* path;      // the JSON path the error must name
  const char* expected;  // a fragment of what it must say was expected
};

// A minimal valid layer and music track, so each case breaks one thing.
#define TONE R"({"type": "tone", "freq": 200})"
// These macros rely on the compiler joining adjacent string literals, so an argument has to be a
// literal or a macro that expands to one, not a variable.
#define DRUM(pattern) R"({"kind": "drum", "pattern": ")" pattern R"(", "layers": [)" TONE "]}"
#define SYNTH(notes) R"({"kind": "synth", "notes": ")" notes R"("})"
// Four bars of 16 steps make a loop of 64, a number that one expected message in the table quotes;
// changing the bars here means changing that text too.
#define MUSIC(track) R"({"music": [{"name": "Loop", "bpm": 120, "bars": 4, "tracks": [)" track "]}]}"

// Array indexes and pattern steps both count from 0: in "X..qX..." the q is the fourth character
// and is reported at step 3. The twelve-step pattern is refused because 64 / 12 leaves a remainder
// of 4. In the last row the error falls on the music entry, so a sound in the same document claims
// the shared name first.
const BadRecipe kBadRecipes[] = {
    {"no recipes at all", "{}", "$", "\"sounds\" or \"music\""},
    {"unknown top-level key", R"({"sound": []})", "$.sound", "no field of this name"},
    {"sounds not a list", R"({"sounds": 3})", "$.sounds", "an array"},
    {"missing length", R"({"sounds": [{"name": "A", "layers": [)" TONE "]}]}", "$.sounds[0].length",
     "required field \"length\""},
    {"zero length", R"({"sounds": [{"name": "A", "length": 0, "layers": [)" TONE "]}]}", "$.sounds[0].length",
     "above 0"},
    {"no layers", R"({"sounds": [{"name": "A", "length": 0.2, "layers": []}]})", "$.sounds[0].layers",
     "at least one layer"},
    {"misspelt layer field", R"({"sounds": [{"name": "A", "length": 0.2, "layers": [{"type": "tone", "frq": 9}]}]})",
     "$.sounds[0].layers[0].frq", "no field of this name"},
    {"unknown layer type", R"({"sounds": [{"name": "A", "length": 0.2, "layers": [{"type": "buzz"}]}]})",
     "$.sounds[0].layers[0].type", "one of \"noise\", \"tone\", \"voice\""},
    {"negative frequency",
     R"({"sounds": [{"name": "A", "length": 0.2, "layers": [{"type": "tone", "freq": [300, -1]}]}]})",
     "$.sounds[0].layers[0].freq", "frequencies above 0"},
    {"frequency as text", R"({"sounds": [{"name": "A", "length": 0.2, "layers": [{"type": "tone", "freq": "hi"}]}]})",
     "$.sounds[0].layers[0].freq", "a number or [from, to]"},
    {"layer starting after the clip",
     R"({"sounds": [{"name": "A", "length": 0.2, "layers": [{"type": "tone", "start": 0.5}]}]})",
     "$.sounds[0].layers[0].start", "before the clip's length"},
    {"unknown vowel",
     R"({"sounds": [{"name": "A", "length": 0.2, "layers": [{"type": "voice", "vowel": ["a", "y"]}]}]})",
     "$.sounds[0].layers[0].vowel[1]", "one of \"a\""},
    {"voice pitch out of reach",
     R"({"sounds": [{"name": "A", "length": 0.2, "layers": [{"type": "voice", "pitch": 5}]}]})",
     "$.sounds[0].layers[0].pitch", "voice pitches from 40"},
    {"filter without a usable cutoff",
     R"({"sounds": [{"name": "A", "length": 0.2, "layers": [{"type": "noise", "filter": "lowpass", "cutoff": 0}]}]})",
     "$.sounds[0].layers[0].cutoff", "cutoff frequencies"},
    {"name used twice",
     R"({"sounds": [{"name": "A", "length": 0.2, "layers": [)" TONE
     R"(]}, {"name": "A", "length": 0.1, "layers": [)" TONE "]}]}",
     "$.sounds[1].name", "not used before"},
    {"name with a variant mark", R"({"sounds": [{"name": "A#1", "length": 0.2, "layers": [)" TONE "]}]}",
     "$.sounds[0].name", "without \"/\" or \"#\""},
    {"too many variants", R"({"sounds": [{"name": "A", "length": 0.2, "variants": 40, "layers": [)" TONE "]}]}",
     "$.sounds[0].variants", "from 1 to 16"},
    {"bad drum step", MUSIC(DRUM("X..qX...")), "$.music[0].tracks[0].pattern", "found \"q\" at step 3"},
    {"drum pattern not fitting the loop", MUSIC(DRUM("X..x.x..x...")), "$.music[0].tracks[0].pattern",
     "12 steps divide the loop's 64"},
    {"drum without a hit", MUSIC(R"({"kind": "drum", "pattern": "X..."})"), "$.music[0].tracks[0].layers",
     "the layers of the drum's hit"},
    {"bad note name", MUSIC(SYNTH("A2 - H2 .")), "$.music[0].tracks[0].notes", "(found \"H2\" at step 2)"},
    {"hold with no note", MUSIC(SYNTH(". - A2 .")), "$.music[0].tracks[0].notes", "a note before \"-\" at step 1"},
    {"unknown track kind", MUSIC(R"({"kind": "flute"})"), "$.music[0].tracks[0].kind", "one of \"drum\", \"synth\""},
    {"tempo out of range", R"({"music": [{"name": "L", "bpm": 2, "tracks": [)" SYNTH("A2") "]}]}", "$.music[0].bpm",
     "a tempo from 30"},
    {"music and sound sharing a name",
     R"({"sounds": [{"name": "L", "length": 0.2, "layers": [)" TONE
     R"(]}], "music": [{"name": "L", "bpm": 120, "tracks": [)" SYNTH("A2") "]}]}",
     "$.music[0].name", "not used before"},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadRecipe;
// failures then show the row's description instead of raw bytes.
void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.what; }

class BadRecipeTest : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipeTest, NamesFilePathAndExpectation) {
  const BadRecipe& c = GetParam();
  RecipeBook book;
  // Only AssetError is caught. A syntax slip in a row's JSON makes Json::parse throw its own error
  // type, which fails the case instead of passing for a refusal. If Add returns normally, FAIL
  // records that and leaves the test.
  try {
    book.Add("audio/broken.json", Json::parse(c.json));
    FAIL() << c.what << ": was accepted";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file, "audio/broken.json") << c.what;
    EXPECT_EQ(e.jsonPath, c.path) << c.what << ": " << e.what();
    EXPECT_NE(e.expected.find(c.expected), std::string::npos) << c.what << ": " << e.what();
  }
}

// gtest needs test names that are unique and made of letters, digits and underscores, so two rows
// must not have descriptions that reduce to the same identifier.
INSTANTIATE_TEST_SUITE_P(Cases, BadRecipeTest, ::testing::ValuesIn(kBadRecipes),
                         [](const auto& info) { return testsupport::Identifier(info.param.what); });

TEST(RecipeBookTest, ReadsPathsVariantsAndParsedPatterns) {
  RecipeBook book;
  book.Add("audio/kit.json", Json::parse(R"({
    "sounds": [{"name": "Hit", "length": 0.2, "variants": 3, "layers": [)" TONE R"(]}],
    "music": [{"name": "Loop", "bpm": 120, "bars": 1, "tracks": [
      {"kind": "drum", "pattern": "X.x. o... | X... ....", "layers": [)" TONE R"(]},
      {"kind": "synth", "notes": "A4 - - . C4+E4 . | . . . . . . . . . ."}]}]})"));
  // A clip's path is the file's name without folder and extension, then the clip's name:
  // "audio/kit.json" and "Hit" give "kit/Hit". Sounds and music share this one list.
  EXPECT_EQ(book.Paths(), (std::vector<std::string>{"kit/Hit", "kit/Loop"}));
  EXPECT_EQ(book.Variants("kit/Hit"), 3);
  EXPECT_EQ(book.Variants("kit/Loop"), 1);
  // An unknown path answers 0 variants and raises no error.
  EXPECT_EQ(book.Variants("kit/None"), 0);
  EXPECT_EQ(book.FileOf("kit/Loop"), "audio/kit.json");

  const MusicRecipe& loop = *book.Music("kit/Loop");
  // X, x and o are hits of falling strength, 1, 0.7 and 0.4, and a dot is a rest. Spaces and the
  // bar sign take no step, so the text comes to exactly 16.
  EXPECT_EQ(loop.tracks[0].hits, (std::vector<float>{1.0f, 0, 0.7f, 0, 0.4f, 0, 0, 0, 1.0f, 0, 0, 0, 0, 0, 0, 0}));
  const auto& events = loop.tracks[1].events;
  // Sixteen steps give only two events, because rests make none and each "-" lengthens the note
  // before it. The "+" puts two pitches into one event, which starts at step 4.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].step, 0);
  EXPECT_EQ(events[0].steps, 3);  // "A4 - -"
  EXPECT_NEAR(events[0].frequencies[0], 440.0f, 1e-3f);
  EXPECT_EQ(events[1].step, 4);
  ASSERT_EQ(events[1].frequencies.size(), 2u);  // a chord
  EXPECT_NEAR(events[1].frequencies[0], 261.63f, 0.01f);
  EXPECT_NEAR(events[1].frequencies[1], 329.63f, 0.01f);
}

// The folder is no part of a clip's path, so both files would define "kit/Hit". The error has to
// name the file being added, not the one that already holds the name.
TEST(RecipeBookTest, TheSameClipNameFromTwoFilesIsRefused) {
  RecipeBook book;
  const char* doc = R"({"sounds": [{"name": "Hit", "length": 0.2, "layers": [)" TONE "]}]}";
  book.Add("audio/kit.json", Json::parse(doc));
  try {
    book.Add("audio/more/kit.json", Json::parse(doc));
    FAIL() << "a second kit/Hit was accepted";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file, "audio/more/kit.json");
  }
}

// check-assets goes through every recipe file and lists each bad one, unreadable JSON included.
TEST(RecipeCheckTest, AssetChecksReportEveryBadFile) {
  // The three files cover a valid recipe, a well-formed one with a bad value, and text that is not
  // JSON at all. The last must turn into an entry in the list and not end the run.
  audiotest::ScratchAssets assets;
  assets.Write("audio/good.json", R"({"sounds": [{"name": "Hit", "length": 0.2, "layers": [)" TONE "]}]}");
  assets.Write("audio/bad.json", R"({"sounds": [{"name": "Hit", "length": -1, "layers": [)" TONE "]}]}");
  assets.Write("audio/garbled.json", R"({"sounds": [ oops )");
  testsupport::TestWorld world(assets.path());
  RegisterEngineTypes();
  std::vector<AssetError> errors = AssetChecks::RunAll(world.engine().resources());
  std::vector<std::string> files;
  for (const AssetError& e : errors) files.push_back(e.file);
  EXPECT_EQ(files, (std::vector<std::string>{"audio/bad.json", "audio/garbled.json"}));
  // The file names are compared first so that a mismatch shows which one is absent or extra; this
  // assertion then guards the indexing below it.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].jsonPath, "$.sounds[0].length");
}

TEST(RecipeCheckTest, TheGamesRecipesAreValid) {
  testsupport::TestWorld world;
  std::vector<AssetError> errors;
  RecipeBook::Check(world.engine().resources(), errors);
  for (const AssetError& e : errors) ADD_FAILURE() << e.what();
  // Without a lower bound on the number of files, the loop above would pass just as well if none
  // had been found.
  EXPECT_GE(RecipeBook::Files(world.engine().resources()).size(), 3u);
}

}  // namespace
