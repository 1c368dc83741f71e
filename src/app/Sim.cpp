#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/AutoPlayer.h"
#include "app/EngineSettings.h"
#include "app/LevelLaunch.h"
#include "app/SimOptions.h"
#include "app/TraceSession.h"
#include "app/TraceSummary.h"
#include "app/UsageError.h"
#include "app/WindowOptions.h"
#include "fighter/CharacterControl.h"
#include "match/FighterSetUpError.h"
#include "match/GamePlayManager.h"
#include "meta/TraceEvents.h"
#include "platform/assets/AssetError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/host/EngineHost.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/ScriptedTaps.h"
#include "scenes/GameSetup.h"
#include "scenes/SandboxScene.h"
#include "scenes/SplashSceneBuilder.h"

namespace app {
namespace {

// Seconds between the end of a sandbox match and the next fight, as in the window.
constexpr float kSandboxRestart = 4.0f;

int CountErrors() {
  int errors = 0;
  for (const platform::LogLine& l : platform::Log::Lines()) errors += l.level == platform::LogLevel::Error;
  return errors;
}

int FramesFor(const SimOptions& o) {
  if (o.frames > 0) return o.frames;
  float seconds = o.seconds;
  if (seconds < 0.0f) {
    seconds = o.menu                       ? SimOptions::kMenuSeconds
              : o.level != 0 && !o.sandbox ? SimOptions::kLevelSeconds
                                           : SimOptions::kShortSeconds;
  }
  return static_cast<int>(std::lround(seconds * 60.0f));
}

std::string Health(const game::CharacterControl& cc) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f/%.2f", static_cast<double>(cc._currentHealth),
                static_cast<double>(cc._maximumHealth));
  return text;
}

// Named as the trace names them: ask while the trace is still open.
std::string Fighters(platform::Scene& scene) {
  std::string s;
  for (game::CharacterControl* cc : scene.FindObjectsOfType<game::CharacterControl>()) {
    s.append(" ").append(platform::Trace::NameOf(cc->gameObject())).append(" ").append(Health(*cc));
  }
  return s.empty() ? " none" : s;
}

void PrintSummary(platform::Engine& engine, const std::string& fighters, const TraceSummary& trace, int errors) {
  char gameTime[32];
  std::snprintf(gameTime, sizeof gameTime, "%.2f", static_cast<double>(engine.time().time));
  std::cout << "sim: scene " << engine.activeScene().name() << ", " << engine.time().frameCount << " frames, "
            << gameTime << " s game time, " << errors << " errors logged\n";
  std::cout << "fighters:" << fighters << "\n";
  std::cout << "trace: " << trace.Describe() << "\n";
}

// Which scene the run plays.
std::string SceneFor(const SimOptions& o, platform::Engine& engine) {
  if (o.menu) return game::SplashSceneBuilder::kName;
  if (o.level != 0 && !o.sandbox) return PrepareLevel(engine, {o.level, o.difficulty, o.fighter});
  game::SandboxScene::Options sandbox;
  sandbox.enemies = o.enemies;
  sandbox.ai = !o.noAi;
  if (o.fighter >= 0) sandbox.playerTemplate = FighterTemplatePath(engine, o.fighter);
  if (o.restart) sandbox.restartAfter = kSandboxRestart;
  engine.scenes().Register(game::SandboxScene::kName,
                           [sandbox](platform::Scene& s) { game::SandboxScene::Build(s, sandbox); });
  return game::SandboxScene::kName;
}

// Runs frames until the level's match ends (its panel opens) or the frames run out; while
// the input script still has lines to play the run goes on, through the panels and the
// scenes they load. A run from the splash goes through menus and fights alike: it ends when
// the frames run out or its script has played (and the game quits, from the quit offer); a
// fight under way then is played to its match's end, so that a script that starts a fight for
// the bot need not guess how long it lasts.
// Returns the active level's match manager, or null in a scene without one.
constexpr int kAfterScriptFrames = 60;

const game::GamePlayManager* RunUntilMatchEnds(platform::Engine& engine, int frames, int scriptEnd, bool menu) {
  const game::GamePlayManager* match = nullptr;
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
    engine.RunFrames(1);
    // A scene change replaces the manager: look it up again.
    match = engine.activeScene().FindObjectOfType<game::GamePlayManager>();
    if (match && !match->_playsLevel) match = nullptr;
    const bool scriptDone = engine.time().frameCount > scriptEnd;
    const bool matchOver = match && !match->result().empty();
    if (menu ? scriptEnd >= 0 && scriptDone && (!match || matchOver) : matchOver && scriptDone) break;
  }
  return match;
}

// "result: completed, 100 %"
std::string Result(const game::GamePlayManager& match) {
  const std::string& r = match.result();
  const char* word = r == game::trace::value::kCompleted ? "completed" : r.empty() ? "unfinished" : "game over";
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.0f %%", static_cast<double>(match._levelCompletePercent));
  return std::string("result: ") + word + ", " + percent;
}

int Run(const SimOptions& options) {
  platform::EngineHost engine(EngineOptionsFor(options));
  game::SetUpGame(engine);
  TraceSession trace(options.traceFile);
  int scriptEnd = -1;
  if (!options.inputFile.empty()) {
    const platform::ScriptedInput script = platform::ScriptedInput::Load(options.inputFile);
    script.Attach(engine, platform::ScriptedTaps::Handler());
    // A last tap is answered a few frames later (an advert closing, a scene loading): give it
    // a second before an ended match stops the run.
    scriptEnd = script.lastFrame() + kAfterScriptFrames;
  }
  engine.sceneLoaded.push_back([](platform::Scene& s) {
    platform::Trace::Emit(game::trace::kScene, {{game::trace::field::kName, s.name()}});
  });
  if (options.autoplay) {
    engine.sceneLoaded.push_back(
        [](platform::Scene& s) { s.CreateGameObject("AutoPlayer")->AddComponent<AutoPlayer>(); });
  }
  engine.scenes().LoadScene(SceneFor(options, engine));
  const game::GamePlayManager* match = RunUntilMatchEnds(engine, FramesFor(options), scriptEnd, options.menu);
  // A picture of the last frame when asked for (it needs a display).
  const int shot = options.screenshot.empty() ? 0 : SaveWindowScreenshot(engine, options.screenshot);
  const int errors = CountErrors();
  const std::string fighters = Fighters(engine.activeScene());
  PrintSummary(engine, fighters, trace.Finish(), errors);
  if (match) std::cout << Result(*match) << "\n";
  if (shot != 0) return shot;
  return errors == 0 ? 0 : 1;
}

}  // namespace

// The demonstration: the bot plays level 1 until its match ends (the sandbox with --sandbox).
static SimOptions Demo(SimOptions o) {
  o.autoplay = true;
  if (o.sandbox) {
    o.enemies = std::max(o.enemies, 3);
    o.seconds = std::max(o.seconds, 30.0f);  // a given longer run stays longer
  } else if (o.level == 0) {
    o.level = 1;
  }
  return o;
}

int RunSim(const SimOptions& options) { return Run(options.demo ? Demo(options) : options); }

}  // namespace app
