#pragma once
// Checks of command-line values beyond their type: ranges that exclude nan and infinity,
// and paths that must be what the option needs. Each fails with a message naming the value.
#include <CLI/CLI.hpp>

namespace app {

// A finite number in lo..hi (CLI11's own range lets nan through).
CLI::Validator FiniteIn(double lo, double hi);
// A regular file that can be opened for reading (a folder opens too, and reads as empty).
CLI::Validator ReadableFile();
// A file that can be made or replaced: its folder exists and it is not a folder itself.
CLI::Validator WritableFile();
// An existing folder.
CLI::Validator ExistingFolder();
// A folder the program can write to, made when missing.
CLI::Validator WritableFolder();

}  // namespace app
