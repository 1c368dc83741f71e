// Fields listed at the emitter must make the same trace line as the JSON object the tools and
// tests read back: numbers keep their kind, nested objects and lists keep their shape.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Trace.h"

using namespace platform;

namespace {

// Each case emits one trace line through a captureless lambda and compares the fields that come
// out with a parsed JSON text. The fixture opens the in-memory trace before the lambda runs and
// closes it afterwards, so a case must emit exactly one line, named "probe". EmittedFields takes
// that line back and drops the event name, which leaves only what the case listed.
struct FieldCase {
  const char* name;
  void (*emit)();
  const char* expected;  // the line's fields, "event" left out
};

// EXPECT is used because gtest's ASSERT macros need a function returning void. With no line
// recorded it returns a JSON null, which equals none of the expected objects, so the case fails
// without calling front() on an empty list.
nlohmann::json EmittedFields() {
  EXPECT_EQ(Trace::Lines().size(), 1u);
  if (Trace::Lines().empty()) return nullptr;
  nlohmann::json line = Trace::Lines().front();
  EXPECT_EQ(line.value("event", ""), "probe");
  line.erase("event");
  return line;
}

class ListedFields : public ::testing::TestWithParam<FieldCase> {
 protected:
  void SetUp() override { Trace::OpenMemory(); }
  void TearDown() override { Trace::Close(); }
};

TEST_P(ListedFields, MakeTheLineTheirJsonWouldMake) {
  GetParam().emit();
  EXPECT_EQ(EmittedFields(), nlohmann::json::parse(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ListedFields,
    ::testing::Values(
        FieldCase{"FloatWidenedExactly",
                  [] {
                    // The float nearest 0.2 is 0.20000000298023224 when widened to double. A line
                    // that printed a shortened 0.2 would not match.
                    Trace::Emit("probe", {{"damage", 0.2f}});
                  },
                  R"({"damage": 0.20000000298023224})"},
        FieldCase{"WholeNumbersStayWhole",
                  [] {
                    Trace::Emit("probe", {{"index", 2}, {"waves", std::size_t{3}}, {"delta", -5LL}});
                  },
                  R"({"index": 2, "waves": 3, "delta": -5})"},
        FieldCase{"FlagsAndTexts",
                  [] {
                    const std::string name = "Enemy#2";
                    // A string literal converts to bool more readily than to a string class, so
                    // "pick" has to arrive as text and not as true. The empty text must stay a
                    // field too.
                    Trace::Emit("probe", {{"boss", true}, {"obj", name}, {"by", ""}, {"what", "pick"}});
                  },
                  R"({"boss": true, "obj": "Enemy#2", "by": "", "what": "pick"})"},
        FieldCase{"NestedObject",
                  [] {
                    Trace::Emit("probe", {{"released", {{"oranges", 2}, {"banana", false}, {"weapon", "Bat"}}}});
                  },
                  R"({"released": {"oranges": 2, "banana": false, "weapon": "Bat"}})"},
        FieldCase{"ListsOfNamesAndNumbers",
                  [] {
                    Trace::Emit("probe", {{"weapons", std::vector<std::string>{"Bat", "Pipe"}},
                                          {"none", std::vector<int>{}},
                                          {"chances", std::vector<float>{0.5f, 1.0f}}});
                  },
                  R"({"weapons": ["Bat", "Pipe"], "none": [], "chances": [0.5, 1.0]})"},
        FieldCase{"FirstOfTwoEqualKeysWins",
                  [] {
                    // The later duplicate is dropped: "Idle" stays and "Walk" never reaches the
                    // line.
                    Trace::Emit("probe", {{"to", "Idle"}, {"to", "Walk"}});
                  },
                  R"({"to": "Idle"})"},
        FieldCase{"FieldsBuiltInSteps",
                  [] {
                    TraceValue::Object fields = {{"what", "swing"}};
                    fields.push_back({"damage", 12.5f});
                    Trace::Emit("probe", fields);
                  },
                  R"({"what": "swing", "damage": 12.5})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
