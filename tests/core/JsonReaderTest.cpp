/*
 * Checks that faulty JSON text is refused with one error giving file, line, column and problem,
 * and that nesting is read up to JsonReader::kMaxDepth but not past it. Rows of BadText run
 * through one parameterised test, and a plain test reads a text of exactly the greatest allowed
 * depth. Nested builds the deep inputs for both.
 */
#include "platform/core/JsonReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

using platform::JsonReader;
using platform::JsonReadError;

namespace {

// Wraps inner in depth pairs of square brackets, so Nested(2) gives [[1]]. A negative depth would
// be cast to a huge length.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

struct BadText {
  const char* name;
  std::string text;
  int line;
  int column;
  const char* fragment;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the row's name and not
// its text, which can be two million characters long.
void PrintTo(const BadText& c, std::ostream* out) { *out << c.name; }

class RefusedText : public ::testing::TestWithParam<BadText> {};

TEST_P(RefusedText, IsOneErrorNamingTheFileLineAndColumn) {
  const BadText& c = GetParam();
  try {
    JsonReader::Parse(c.text, "levels/street.json");
    ADD_FAILURE() << "accepted";
  } catch (const JsonReadError& e) {
    EXPECT_EQ(e.file, "levels/street.json");
    EXPECT_EQ(e.line, c.line) << e.what();
    EXPECT_EQ(e.column, c.column) << e.what();
    EXPECT_NE(e.problem.find(c.fragment), std::string::npos) << e.what();
    EXPECT_EQ(e.problem.find("json.exception"), std::string::npos) << "library noise: " << e.what();
    const std::string at = "levels/street.json: at line " + std::to_string(c.line) + ", column ";
    // With a start of 0, rfind can match only at the front, so this is a starts-with test.
    EXPECT_EQ(std::string(e.what()).rfind(at, 0), 0u) << e.what();
  }
}

// Columns count from 1. A number too large is reported at its last character: in [1, -2e308] it
// fills columns 5 to 10, so 10 is expected. Excess depth is reported at the first bracket too
// many: on the "deep" line column 9 opens level 2, which puts level kMaxDepth + 1 at 9 + kMaxDepth
// - 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedText,
    ::testing::Values(BadText{"NumberTooLargeForADouble", "{\n  \"speed\": 1e400\n}", 2, 16, "1e400"},
                      BadText{"NegativeNumberTooLarge", "[1, -2e308]", 1, 10, "-2e308"},
                      BadText{"MissingValue", "{\n  \"a\": 1,\n  \"b\": ,\n}", 3, 8, "unexpected ','"},
                      BadText{"CutShort", "{\"a\": [1, 2", 1, 11, "end of input"},
                      BadText{"Empty", "", 1, 1, "end of input"},
                      BadText{"TrailingText", "{}\n}", 2, 1, "expected end of input"},
                      BadText{"AMillionLevelsOfArrays", Nested(1000000), 1, JsonReader::kMaxDepth + 1,
                              "nesting deeper than"},
                      BadText{"DeepObjectsOnLaterLines", "{\"x\": 1,\n\"deep\": " + Nested(200000, "{\"a\": {}}"), 2,
                              9 + JsonReader::kMaxDepth - 1, "nesting deeper than"},
                      // Brackets inside strings do not count as nesting, but do count as columns.
                      BadText{"BracketsInStringsBeforeTheDeepPart", "[\"[[[[\\\"[[\", " + Nested(JsonReader::kMaxDepth),
                              1, 14 + JsonReader::kMaxDepth - 1, "nesting deeper than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReader, NestingUpToTheLimitIsRead) {
  const nlohmann::json j = JsonReader::Parse("{\"a\": " + Nested(JsonReader::kMaxDepth - 1, "\"[{\"") + "}", "f");
  const nlohmann::json* inner = &j["a"];
  // The object takes one level and the arrays the other kMaxDepth - 1. j["a"] is already the
  // outermost array, so with a limit of 4 two steps lead through three arrays to the innermost.
  for (int i = 1; i < JsonReader::kMaxDepth - 1; ++i) inner = &(*inner)[0];
  EXPECT_EQ((*inner)[0], "[{");
}

}  // namespace
