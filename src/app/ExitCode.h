#pragma once
// What the program's exit code means, the same for every command (window, sim, check-assets).
#include <functional>

namespace app {

struct ExitCode {
  static constexpr int kDone = 0;
  // Something went wrong that is not the user's input: a file that cannot be written, errors
  // logged during a run, an unexpected failure.
  static constexpr int kFailed = 1;
  // A usage error or bad data (designer data, an input script, an option's value or path).
  static constexpr int kBadInput = 2;
  // A window or a picture was asked for and there is no display.
  static constexpr int kNoDisplay = 3;
};

// Runs `command` and returns its exit code; an error it throws becomes one line on stderr,
// naming what is wrong, and the exit code of its kind.
int RunReportingErrors(const std::function<int()>& command);

}  // namespace app
