/*
 * Builds the two input scripts by running the game program and searching its traces. The
 * constructor places the first start's script, then PlaceMenuStages plays it once and walks the
 * stage table, each probe replaying the lines gathered so far to find the frame the next fixture
 * counts from. The order matters, because the stages start from the data folder the first start
 * leaves. A run that fails, a moment no probe shows or a fixture that does not open ends the
 * construction with a runtime_error.
 */
#include "support/MenuSession.h"

#include <fstream>
#include <stdexcept>

#include "meta/TraceEvents.h"
#include "support/TestWorld.h"

namespace testsupport {
namespace {

using nlohmann::json;
namespace trace = game::trace;

// Long enough for the splash to give way to the next scene.
constexpr int kSplashProbeFrames = 900;
// A probe script plays on this long after its last tap, so that an advert can close.
constexpr int kProbeTail = 600;

// Shared by the probes and the second start, so that frames found in a probe fit the run that
// plays the finished script.
const std::vector<std::string> kMenuOptions = {"sim",
                                               "--menu",
                                               "--autoplay",
                                               "--seed",
                                               std::to_string(MenuSession::kSeed),
                                               "--ads",
                                               "fill",
                                               "--seconds",
                                               std::to_string(MenuSession::kSeconds)};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Stops on the -1 of a failed search, which would otherwise be used as a shift.
int Needed(int frame, const std::string& what) {
  if (frame < 0) throw std::runtime_error("the probe run never shows " + what);
  return frame;
}

// Takes the first match strictly later than `frame`, so passing -1 lets frame 0 count. Fields the
// event has beyond `fields` do not matter.
int EventAfter(const MenuSession::Events& events, const std::string& event, const json& fields, int frame) {
  for (const json& e : events) {
    if (e["event"] != event || e["frame"].get<int>() <= frame) continue;
    bool all = true;
    // `contains` goes first because operator[] on a const json needs the key to be there.
    for (const auto& [key, value] : fields.items()) all = all && e.contains(key) && e[key] == value;
    if (all) return e["frame"];
  }
  return -1;
}

// A tap on an advert's button asks for the advert loaded then; the next one loads once it closes.
int AdvertReadyAfter(const MenuSession::Events& events, int frame) {
  for (const json& e : events)
    if (e["event"] == trace::kAd && e["kind"] == "rewarded" && e["what"] == "loaded" && e["frame"].get<int>() > frame)
      return e["frame"];
  return -1;
}

// A stage of the menu start: its fixture and the moment its frames count from, found after
// the previous stage's moment.
struct Stage {
  const char* fixture;
  const char* moment;
  // Given a probe's trace and the previous stage's moment, returns the frame or -1.
  std::function<int(const MenuSession::Events&, int)> find;
};

const std::vector<Stage>& MenuStages() {
  // Listed in order of play: each stage's probe replays all the stages above it.
  static const std::vector<Stage> stages = {
      {"menu/earn_oranges.jsonl", "a rewarded advert ready in the menu", AdvertReadyAfter},
      {"menu/pick_fighter.jsonl", "the next advert ready, the oranges paid", AdvertReadyAfter},
      {"menu/upgrade_and_play.jsonl", "the next advert ready, the fighter playable", AdvertReadyAfter},
      {"menu/back_to_menu.jsonl", "the win panel",
       [](const MenuSession::Events& e, int after) {
         return EventAfter(e, trace::kPanel, {{"name", "LevelCompleted"}, {"shown", true}}, after);
       }},
      {"menu/level_selector.jsonl", "the menu again",
       [](const MenuSession::Events& e, int after) {
         // Searching after the win panel's frame passes over the Menu scene event of the start
         // itself.
         return EventAfter(e, trace::kScene, {{"name", "Menu"}}, after);
       }},
  };
  return stages;
}

}  // namespace

MenuSession::MenuSession(std::filesystem::path work) : work_(std::move(work)) {
  // Has to come before PlaceMenuStages, which plays this script through Starts()[0].
  firstScript_ = PlaceFirstStart(work_);
  menuScript_ = work_ / "menu-start.jsonl";
  PlaceMenuStages();
}

std::vector<std::vector<std::string>> MenuSession::Starts() const {
  return {{"sim", "--menu", "--ads", "fill", "--input", firstScript_.string()},
          With(kMenuOptions, {"--input", menuScript_.string()})};
}

// The tutorial's script counts from the onboarding level's start; a first start reaches the
// level through the splash and the menu.
std::filesystem::path MenuSession::PlaceFirstStart(const std::filesystem::path& work) {
  // Started directly, the level shows the frame its scene event has with no splash or menu before
  // it.
  const Events direct = Sim(work, "probe-level", {"sim", "--level", "25", "--frames", "2"}).trace;
  const Events first =
      Sim(work, "probe-first", {"sim", "--menu", "--ads", "fill", "--frames", std::to_string(kSplashProbeFrames)})
          .trace;
  const json level = {{trace::field::kName, "Level"}};
  // If the level's scene event is at frame 1 directly and at frame 701 through the menu, the
  // script moves by 700.
  const int shift = Needed(FirstFrame(first, trace::kScene, level), "the onboarding level") -
                    Needed(FirstFrame(direct, trace::kScene, level), "level 25");
  const std::filesystem::path script = work / "first-start.jsonl";
  Write(script, Shifted("onboarding/all_lessons.jsonl", shift));
  return script;
}

// Each stage is placed by a probe that plays the stages before it on the state the first
// start leaves.
void MenuSession::PlaceMenuStages() {
  Sim(work_, "after-first", Starts()[0]);
  // The folder RunSim gave the run named "after-first".
  const std::filesystem::path afterFirst = work_ / "after-first-data";
  std::vector<json> lines;
  // Below every frame, so the first stage's search covers the whole trace.
  int moment = -1;
  int probe = 0;
  for (const Stage& stage : MenuStages()) {
    const std::string name = "probe-menu-" + std::to_string(probe);
    // Each probe plays on its own copy, so all of them begin from the same state. The copy throws
    // on a file that already exists, so `work` must not hold an earlier session's probes.
    std::filesystem::copy(afterFirst, work_ / (name + "-data"), std::filesystem::copy_options::recursive);
    std::vector<std::string> args = kMenuOptions;
    if (lines.empty()) {
      // With no lines yet there is no script to play, so a frame count bounds the first probe.
      args = With(args, {"--frames", std::to_string(kSplashProbeFrames)});
    } else {
      std::vector<json> probeLines = lines;
      // A closing line that leaves the axis at rest, there for its frame: with the last tap at
      // frame 1000 the script goes on to 1600. It goes into the copy alone and never reaches the
      // menu script.
      probeLines.push_back(
          {{"frame", lines.back()["frame"].get<int>() + kProbeTail}, {"axis", {{"Keyboard Left-Right", 0.0}}}});
      const std::filesystem::path script = work_ / ("probe-" + std::to_string(probe) + ".jsonl");
      Write(script, probeLines);
      args = With(args, {"--input", script.string()});
    }
    const Events events = Sim(work_, name, args).trace;
    // Starting from the last moment keeps an advert that served one stage from being found again
    // for the next.
    moment = Needed(stage.find(events, moment), stage.moment);
    for (json& line : Shifted(stage.fixture, moment)) lines.push_back(std::move(line));
    ++probe;
  }
  Write(menuScript_, lines);
}

SimRun MenuSession::Sim(const std::filesystem::path& dir, const std::string& name,
                        const std::vector<std::string>& args) {
  std::string line;
  // {"sim", "--menu"} becomes 'sim' '--menu', each one word to the shell.
  for (const std::string& a : args) line += (line.empty() ? "'" : " '") + a + "'";
  SimRun run = RunSim(dir, name, line);
  if (run.exitCode != 0) throw std::runtime_error("the run failed: " + run.command);
  return run;
}

std::vector<json> MenuSession::Shifted(const std::string& fixture, int shift) {
  std::vector<json> lines;
  std::ifstream in(FixturePath(fixture));
  if (!in) throw std::runtime_error("no fixture " + fixture);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    json l = json::parse(line);
    l["frame"] = l["frame"].get<int>() + shift;
    lines.push_back(std::move(l));
  }
  return lines;
}

void MenuSession::Write(const std::filesystem::path& file, const std::vector<json>& lines) {
  std::ofstream out(file);
  for (const json& l : lines) out << l.dump() << "\n";
}

int MenuSession::FirstFrame(const Events& events, const std::string& event, const json& fields) {
  return EventAfter(events, event, fields, -1);
}

}  // namespace testsupport
