// orange-alley: the game in a window, a headless run (sim) or an asset check (check-assets).
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/CheckAssets.h"
#include "app/ExitCode.h"
#include "app/OptionChecks.h"
#include "app/SimOptions.h"
#include "app/WindowOptions.h"
#include "services/AdMode.h"
#include "services/ServiceSettings.h"

namespace {

// Bounds that no real use comes near, but that keep counts and sizes inside what the
// program can hold and finish: a day of game time, a crowd the sandbox can still step.
constexpr double kMostSeconds = 86400.0;
// One day at 60 frames a second is 5,184,000 frames, which fits the int that holds the count.
constexpr double kMostFrames = kMostSeconds * 60.0;
constexpr double kMostEnemies = 64.0;
constexpr double kLastLevel = 26.0;
constexpr double kLargestWindowSide = 8192.0;

// fill, no-fill, fail-open or off.
CLI::Validator AdModes() {
  // CLI11 takes an empty string from a validator as acceptance and any other text as the error
  // message.
  return CLI::Validator(
      [](const std::string& value) {
        return game::AdModeNamed(value) ? std::string() : value + " is not one of " + game::AdModeNames();
      },
      "MODE");
}

// The command line's choice of how adverts behave, over the setting's.
void ChooseAdMode(const std::string& ads) {
  // Without --ads the override is left alone. A name that gets this far has passed AdModes, so it
  // is a known one.
  if (!ads.empty()) game::ServiceSettings::adModeFromCommandLine = game::AdModeNamed(ads);
}

// CLI11 keeps references to the fields and writes to them during the parse, so sim has to outlive
// it. An option that is not given leaves the default from SimOptions in place.
void AddSimOptions(CLI::App& cmd, app::SimOptions& sim) {
  cmd.add_option("--ads", sim.ads, "How adverts behave: fill, no-fill, fail-open or off")->check(AdModes());
  // The range starts at 0, so the default of -1 cannot be typed and keeps its meaning of "not
  // given".
  cmd.add_option("--seconds", sim.seconds, "Game seconds to run")->check(app::FiniteIn(0.0, kMostSeconds));
  cmd.add_option("--seed", sim.seed, "Seed of the random numbers");
  cmd.add_option("--data-dir", sim.dataDir, "Folder for saved progress")->check(app::WritableFolder());
  cmd.add_option("--assets", sim.assetsDir, "Folder of designer data")->check(app::ExistingFolder());
  cmd.add_option("--input", sim.inputFile, "Scripted input (JSON lines)")->check(app::ReadableFile());
  cmd.add_option("--trace", sim.traceFile, "Write a trace of events (JSON lines)")->check(app::WritableFile());
  CLI::Option* level = cmd.add_option("--level", sim.level, "Level to play")->check(app::FiniteIn(0.0, kLastLevel));
  // As with --seconds, -1 is out of range here and stands only for an absent option, which keeps
  // the stored difficulty.
  cmd.add_option("--difficulty", sim.difficulty, "Difficulty stored before the level loads (0-3)")
      ->check(app::FiniteIn(0.0, 3.0));
  cmd.add_option("--fighter", sim.fighter, "Id of the player's fighter")->check(app::FiniteIn(0.0, 1000.0));
  cmd.add_option("--enemies", sim.enemies, "Enemies in the sandbox")->check(app::FiniteIn(0.0, kMostEnemies));
  CLI::Option* sandbox = cmd.add_flag("--sandbox", sim.sandbox, "Play the sandbox arena");
  // Excluding works both ways in CLI11: --menu together with --level or --sandbox is a parse
  // error, whichever comes first.
  cmd.add_flag("--menu", sim.menu, "Start at the splash and the main menu, as the game in a window does")
      ->excludes(level)
      ->excludes(sandbox);
  cmd.add_flag("--restart", sim.restart, "In the sandbox, a new fight a few seconds after each match ends");
  cmd.add_flag("--autoplay", sim.autoplay, "A bot plays the player");
  cmd.add_flag("--no-ai", sim.noAi, "Enemies stand still");
  cmd.add_flag("--demo", sim.demo, "A short demonstration run");
  cmd.add_option("--frames", sim.frames, "Frames to run (instead of --seconds)")
      ->check(app::FiniteIn(1.0, kMostFrames));
  cmd.add_option("--screenshot", sim.screenshot, "Save the last frame as a PNG (needs a display)");
}

// These options belong to the program itself rather than to a subcommand. Names such as --ads and
// --level are therefore declared twice, and which struct is filled depends on whether the option
// stands before or after "sim".
void AddWindowOptions(CLI::App& cli, app::WindowOptions& window) {
  cli.add_option("--ads", window.ads, "How adverts behave: fill, no-fill, fail-open or off")->check(AdModes());
  cli.add_option("--screenshot", window.screenshot, "Save frame --frames of the window as a PNG and exit");
  cli.add_option("--input", window.inputFile, "Scripted input (JSON lines), played along with the devices")
      ->check(app::ReadableFile());
  cli.add_option("--frames", window.frames, "Frame to save with --screenshot (from 1)")
      ->check(app::FiniteIn(1.0, kMostFrames));
  cli.add_option("--width", window.width, "Window width")->check(app::FiniteIn(1.0, kLargestWindowSide));
  cli.add_option("--height", window.height, "Window height")->check(app::FiniteIn(1.0, kLargestWindowSide));
  cli.add_flag("--fullscreen", window.fullscreen, "Start fullscreen (F11 toggles)");
  // The leading "!" makes this a negative flag: giving --no-vsync stores false in vsync, which is
  // true by default.
  cli.add_flag("!--no-vsync", window.vsync, "Do not wait for the display's refresh");
  cli.add_option("--data-dir", window.dataDir, "Folder for saved progress")->check(app::WritableFolder());
  cli.add_option("--assets", window.assetsDir, "Folder of designer data")->check(app::ExistingFolder());
  cli.add_option("--seed", window.seed, "Seed of the random numbers");
  cli.add_option("--enemies", window.enemies, "Enemies in the sandbox fight")->check(app::FiniteIn(0.0, kMostEnemies));
  cli.add_flag("--mute", window.mute, "No sound");
  cli.add_flag("--sandbox", window.sandbox, "Open the sandbox fight instead of a level");
  cli.add_flag("--menu", window.menu, "Open the main menu without the splash");
  cli.add_option("--level", window.level, "Open this level instead of the splash and the menu")
      ->check(app::FiniteIn(0.0, kLastLevel));
}

// Takes sim by value, so the changes for the demo stay in this copy.
int RunWindowOrDemo(const app::WindowOptions& window, app::SimOptions sim) {
  // Any exit code, including a failing one, ends here. Only an empty result, meaning that no
  // window opened, goes on to the demo.
  if (std::optional<int> code = app::RunWindow(window)) return *code;
  if (!window.screenshot.empty()) return app::ExitCode::kNoDisplay;  // a picture needs a display
  std::cout << "No display: running a headless demo.\n";
  sim.demo = true;
  // The choices that also make sense without a window carry over, and the other fields keep what
  // sim already held. The ad mode needs no copying, since main has set it globally by now.
  sim.dataDir = window.dataDir;
  sim.assetsDir = window.assetsDir;
  sim.sandbox = window.sandbox;
  sim.level = window.level;
  return app::RunSim(sim);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Orange Alley - a side-scrolling street fight"};
  cli.set_version_flag("--version", std::string("orange-alley ") + OA_VERSION);
  // No subcommand at all is allowed and means the game in a window; two at once are refused.
  cli.require_subcommand(0, 1);

  app::SimOptions sim;
  // The sim subcommand fills its own struct, separate from the window's, so the two sets of
  // defaults can differ: one enemy here, three in the window.
  AddSimOptions(*cli.add_subcommand("sim", "Run the game headless at a fixed 1/60 s frame and print a summary"), sim);
  app::WindowOptions window;
  AddWindowOptions(cli, window);
  std::string assetsDir;
  CLI::App* check = cli.add_subcommand("check-assets", "Validate all designer data (exit 2 on problems)");
  check->add_option("--assets", assetsDir, "Folder of designer data")->check(app::ExistingFolder());

  try {
    // Values are converted and the range and path checks run inside this call, so nothing of the
    // game has started when a bad option is refused.
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // CLI::Success derives from ParseError, so its handler has to come first; otherwise --help
    // would be reported as bad input.
    return cli.exit(e);  // --help, --version
  } catch (const CLI::ParseError& e) {
    std::cerr << "orange-alley: " << e.what() << " (see --help)\n";
    return app::ExitCode::kBadInput;
  }
  return app::RunReportingErrors([&] {
    // A CLI::App used as a bool tells whether it was named on the command line.
    if (*check) return app::CheckAssets(assetsDir);
    if (*cli.get_subcommand("sim")) {
      // Set before the run starts, so that the choice is in place when the game is set up.
      ChooseAdMode(sim.ads);
      return app::RunSim(sim);
    }
    // Reached only without a subcommand. It also covers the headless demo that RunWindowOrDemo may
    // fall back to.
    ChooseAdMode(window.ads);
    return RunWindowOrDemo(window, sim);
  });
}
