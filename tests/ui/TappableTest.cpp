// What a finger could press right now, as random taps choose from it: only a control that
// would take a press at its own centre counts, so a random tap never lands on something hidden,
// faded out, locked or covered.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "UiFixture.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScriptedTaps.h"
#include "support/CaseName.h"

namespace uitest {
namespace {

std::vector<std::string> Names(const std::vector<platform::GameObject*>& objects) {
  std::vector<std::string> names;
  for (const platform::GameObject* o : objects) names.push_back(o->name);
  return names;
}

class Tappable : public UiFixture {
 public:
  using UiFixture::Element;
  platform::GameObject* canvas = nullptr;

 protected:
  void SetUp() override {
    canvas = NewCanvas();
    // The button gets the address of the counter, which lives in the fixture beside it.
    free = NewButton("Free", canvas, {300, 300}, {200, 100}, &freeClicks);
    probe = NewButton("Probe", canvas, {1000, 540}, {200, 100}, &probeClicks);
  }
  std::vector<std::string> Listed() { return Names(platform::UiEvents::Tappable()); }
  platform::Button* free = nullptr;
  platform::Button* probe = nullptr;
  int freeClicks = 0;
  int probeClicks = 0;
};

struct HideCase {
  const char* name;
  // Does something to the probe button (and may add UI beside it).
  void (*apply)(Tappable& t, platform::Button* probe);
  bool listed;
  // A finger pressing there anyway: a faded or off-screen button still takes it, which is why
  // the list has to leave those out itself.
  int clicksAtCentre;
};

class TappableCases : public Tappable, public ::testing::WithParamInterface<HideCase> {};

TEST_P(TappableCases, OnlyWhatAPressAtItsCentreWouldReachIsListed) {
  GetParam().apply(*this, probe);
  const std::vector<std::string> names = Listed();
  // The exact count also catches a control that is listed twice.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Probe"), GetParam().listed ? 1 : 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Free"), 1);
  // If there is no centre, no click is sent and the count stays 0.
  if (const auto centre = platform::UiEvents::CenterOf(probe->gameObject())) platform::UiEvents::Click(*centre);
  EXPECT_EQ(probeClicks, GetParam().clicksAtCentre);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TappableCases,
    ::testing::Values(
        HideCase{"plain button", [](Tappable&, platform::Button*) {}, true, 1},
        HideCase{"not interactable", [](Tappable&, platform::Button* b) { b->interactable = false; }, false, 0},
        HideCase{
            "faded out by its group",
            [](Tappable&, platform::Button* b) { b->gameObject()->AddComponent<platform::CanvasGroup>()->alpha = 0; },
            false, 1},
        HideCase{"locked by its group",
                 [](Tappable&, platform::Button* b) {
                   b->gameObject()->AddComponent<platform::CanvasGroup>()->interactable = false;
                 },
                 false, 0},
        HideCase{"covered at its centre by a later picture",
                 [](Tappable& t, platform::Button*) {
                   // The picture covers x 975..1025 and y 515..565, and so the probe's centre at
                   // 1000, 540. It has no click handler but still keeps the press from the button.
                   t.Element("Cover", t.canvas, {0, 0}, {1000, 540}, {50, 50})->AddComponent<platform::Image>();
                 },
                 false, 0},
        HideCase{"overlapped beside its centre only",
                 [](Tappable& t, platform::Button*) {
                   // Now it covers x 1055..1105: it overlaps the probe's right end, which reaches
                   // 1100, but leaves the centre free.
                   t.Element("Cover", t.canvas, {0, 0}, {1080, 540}, {50, 50})->AddComponent<platform::Image>();
                 },
                 true, 1},
        HideCase{"moved off the screen",
                 [](Tappable&, platform::Button* b) {
                   // The button now spans x 2400..2600, wholly to the right of a screen 1920 wide.
                   b->GetComponent<platform::RectTransform>()->Place({0, 0}, {2500, 540}, {200, 100});
                 },
                 false, 1},
        HideCase{"inactive", [](Tappable&, platform::Button* b) { b->gameObject()->SetActive(false); }, false, 0}),
    testsupport::ByName{});

// The script is read from the string, one JSON object to a line.
platform::ScriptedInput Script(const std::string& text) {
  std::istringstream in(text);
  return platform::ScriptedInput::Parse(in, "monkey.jsonl");
}

TEST_F(Tappable, ARandomTapPressesOneListedControlAndTracesIt) {
  // The trace is opened before the script runs and closed only after its events have been read.
  platform::Trace::OpenMemory();
  probe->interactable = false;  // never chosen, though it is on screen
  Script(R"({"frame": 1, "tap-random": true})").Attach(world.engine(), platform::ScriptedTaps::Handler());
  world.Frames(3);
  EXPECT_EQ(freeClicks, 1);
  EXPECT_EQ(probeClicks, 0);
  const auto taps = platform::Trace::Events(platform::ScriptedTaps::kTapTraceEvent);
  platform::Trace::Close();
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0]["name"], "Free");
  // "of" is the number of controls the tap could choose from; the probe is not among them.
  EXPECT_EQ(taps[0]["of"], 1);
}

TEST_F(Tappable, ARandomTapLeavesOutTheNamesItIsToldTo) {
  // With Free left out, the probe is the only choice on each of the three frames, so the result
  // does not hang on the random numbers.
  Script(R"({"frame": 1, "tap-random": {"except": ["Free"]}}
{"frame": 2, "tap-random": {"except": ["Free"]}}
{"frame": 3, "tap-random": {"except": ["Free"]}})")
      .Attach(world.engine(), platform::ScriptedTaps::Handler());
  world.Frames(5);
  EXPECT_EQ(freeClicks, 0);
  EXPECT_EQ(probeClicks, 3);
}

TEST_F(Tappable, ARandomTapWithNothingToPressOnlySaysSo) {
  free->gameObject()->SetActive(false);
  probe->gameObject()->SetActive(false);
  platform::Trace::OpenMemory();
  Script(R"({"frame": 1, "tap-random": true})").Attach(world.engine(), platform::ScriptedTaps::Handler());
  EXPECT_NO_THROW(world.Frames(3));
  EXPECT_EQ(freeClicks + probeClicks, 0);
  const auto taps = platform::Trace::Events(platform::ScriptedTaps::kTapTraceEvent);
  platform::Trace::Close();
  // A tap that finds nothing is still traced, with an empty name and no candidates.
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0]["name"], "");
  EXPECT_EQ(taps[0]["of"], 0);
  EXPECT_EQ(taps[0]["leftOut"], 0);
}

TEST_F(Tappable, TextBesideARandomTapIsTypedOnlyWhenTheTapFocusedAField) {
  platform::GameObject* o = Element("Field", canvas, {0, 0}, {1500, 800}, {400, 100});
  o->AddComponent<platform::Image>();
  auto* field = o->AddComponent<platform::InputField>();
  field->textComponent = Element("Label", o, {0.5f, 0.5f}, {0, 0}, {380, 90})->AddComponent<platform::Text>();
  // The first tap can reach only a button, so its text must be dropped. The second can reach only
  // the field, so its text must arrive there.
  Script(R"({"frame": 1, "tap-random": {"except": ["Field"]}, "text": "Rico"}
{"frame": 2, "tap-random": {"except": ["Free", "Probe"]}, "text": "Rico"})")
      .Attach(world.engine(), platform::ScriptedTaps::Handler());
  // Two steps show the first line's effect, one button clicked and the field still empty. The
  // third step brings the text of the second line.
  EXPECT_NO_THROW(world.Frames(2));
  EXPECT_EQ(freeClicks + probeClicks, 1);
  EXPECT_EQ(field->text, "");
  world.Frames(1);
  EXPECT_EQ(field->text, "Rico");
  // The tap left the field being edited, so the edit is ended before the scene goes away.
  field->EndEdit();
}

TEST_F(Tappable, RandomTapsFollowTheEnginesSeed) {
  const std::string text = R"({"frame": 1, "tap-random": true}
{"frame": 2, "tap-random": true}
{"frame": 3, "tap-random": true}
{"frame": 4, "tap-random": true}
{"frame": 5, "tap-random": true}
{"frame": 6, "tap-random": true}
{"frame": 7, "tap-random": true}
{"frame": 8, "tap-random": true})";
  // The same seed presses the same controls in the same order; both get pressed some time.
  auto play = [&](uint32_t seed) {
    platform::Random::InitState(seed);
    freeClicks = probeClicks = 0;
    platform::Trace::OpenMemory();
    Script(text).Attach(world.engine(), platform::ScriptedTaps::Handler());
    // Two frames more than the script's eight, so that the last tap is over before the trace is
    // read.
    world.Frames(10);
    std::vector<std::string> order;
    for (const auto& e : platform::Trace::Events(platform::ScriptedTaps::kTapTraceEvent))
      order.push_back(e["name"].get<std::string>());
    platform::Trace::Close();
    return order;
  };
  const std::vector<std::string> first = play(7);
  // These counts belong to the first run and must be checked before play() is called again, which
  // clears them. They also depend on the seed: with even odds, eight taps would all hit one button
  // for about 1 seed in 128.
  EXPECT_GT(freeClicks, 0);
  EXPECT_GT(probeClicks, 0);
  EXPECT_EQ(first.size(), 8u);
  EXPECT_EQ(play(7), first);
}

}  // namespace
}  // namespace uitest
