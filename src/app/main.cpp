// orange-alley: the game in a window, a headless run (sim) or an asset check (check-assets).
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/CheckAssets.h"
#include "app/SimOptions.h"
#include "app/WindowOptions.h"

int main(int argc, char** argv) {
  CLI::App cli{"Orange Alley - a side-scrolling street fight"};
  cli.set_version_flag("--version", std::string("orange-alley ") + OA_VERSION);
  cli.require_subcommand(0, 1);

  app::SimOptions sim;
  CLI::App* simCmd = cli.add_subcommand("sim", "Run the game headless at a fixed 1/60 s frame and print a summary");
  simCmd->add_option("--seconds", sim.seconds, "Game seconds to run")->check(CLI::NonNegativeNumber);
  simCmd->add_option("--seed", sim.seed, "Seed of the random numbers");
  simCmd->add_option("--data-dir", sim.dataDir, "Folder for saved progress");
  simCmd->add_option("--assets", sim.assetsDir, "Folder of designer data");
  simCmd->add_option("--input", sim.inputFile, "Scripted input (JSON lines)");
  simCmd->add_option("--trace", sim.traceFile, "Write a trace of events (JSON lines)");
  simCmd->add_option("--level", sim.level, "Level to play (1-26)");
  simCmd->add_option("--difficulty", sim.difficulty, "Difficulty stored before the level loads (0-3)")
      ->check(CLI::Range(0, 3));
  simCmd->add_option("--fighter", sim.fighter, "Id of the player's fighter")->check(CLI::NonNegativeNumber);
  simCmd->add_option("--enemies", sim.enemies, "Enemies in the sandbox");
  simCmd->add_flag("--sandbox", sim.sandbox, "Play the sandbox arena");
  simCmd->add_flag("--autoplay", sim.autoplay, "A bot plays the player");
  simCmd->add_flag("--no-ai", sim.noAi, "Enemies stand still");
  simCmd->add_flag("--demo", sim.demo, "A short demonstration run");
  simCmd->add_option("--frames", sim.frames, "Frames to run (instead of --seconds)")->check(CLI::PositiveNumber);
  simCmd->add_option("--screenshot", sim.screenshot, "Save the last frame as a PNG (needs a display)");

  app::WindowOptions window;
  cli.add_option("--screenshot", window.screenshot, "Save frame --frames of the window as a PNG and exit");
  cli.add_option("--frames", window.frames, "Frame to save with --screenshot (from 1)")->check(CLI::PositiveNumber);
  cli.add_option("--width", window.width, "Window width")->check(CLI::PositiveNumber);
  cli.add_option("--height", window.height, "Window height")->check(CLI::PositiveNumber);
  cli.add_flag("--fullscreen", window.fullscreen, "Start fullscreen (F11 toggles)");
  cli.add_flag("!--no-vsync", window.vsync, "Do not wait for the display's refresh");
  cli.add_option("--data-dir", window.dataDir, "Folder for saved progress");
  cli.add_option("--assets", window.assetsDir, "Folder of designer data");
  cli.add_option("--seed", window.seed, "Seed of the random numbers");
  cli.add_option("--enemies", window.enemies, "Enemies in the sandbox fight")->check(CLI::NonNegativeNumber);
  cli.add_flag("--mute", window.mute, "No sound");
  cli.add_option("--level", window.level, "Open this level (1-26) instead of the sandbox fight");

  std::string assetsDir;
  CLI::App* check = cli.add_subcommand("check-assets", "Validate all designer data (exit 2 on problems)");
  check->add_option("--assets", assetsDir, "Folder of designer data");

  CLI11_PARSE(cli, argc, argv);

  if (*check) return app::CheckAssets(assetsDir);
  if (*simCmd) return app::RunSim(sim);
  if (std::optional<int> code = app::RunWindow(window)) return *code;
  if (!window.screenshot.empty()) return 3;  // a picture needs a display
  std::cout << "No display: running a headless demo.\n";
  sim.demo = true;
  sim.dataDir = window.dataDir;
  sim.assetsDir = window.assetsDir;
  return app::RunSim(sim);
}
