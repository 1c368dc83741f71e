/*
 * Builds the CLI11 validators for option values. Each validator returns an empty string to accept
 * a value, or the message that refuses it. The path checks pass an error_code, so a failed file
 * system query counts as a refusal instead of throwing.
 */
#include "app/OptionChecks.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/prefs/DataFolder.h"

namespace app {
namespace {

// Stream formatting drops trailing zeros: 0.5 shows as "0.5", where std::to_string gives
// "0.500000".
std::string Shown(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

CLI::Validator FiniteIn(double lo, double hi) {
  const std::string range = "a number from " + Shown(lo) + " to " + Shown(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& text) -> std::string {
        double v = 0.0;
        std::size_t used = 0;
        try {
          v = std::stod(text, &used);
        } catch (const std::exception&) {
          return "expected " + range + ", found " + text;
        }
        // stod stops at the first character it cannot use: "1.5s" gives used = 3 of 4 and is
        // refused. It also parses "nan", which would pass both range comparisons, hence isfinite.
        if (used != text.size() || !std::isfinite(v) || v < lo || v > hi)
          return "expected " + range + ", found " + text;
        return "";
      },
      range);
}

CLI::Validator ReadableFile() {
  return CLI::Validator(
      [](std::string& path) -> std::string {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return "no such file: " + path;
        if (!std::filesystem::is_regular_file(path, ec)) return "not a regular file: " + path;
        if (!std::ifstream(path)) return "cannot read the file " + path;
        return "";
      },
      "FILE");
}

CLI::Validator WritableFile() {
  return CLI::Validator(
      [](std::string& path) -> std::string {
        std::error_code ec;
        const std::filesystem::path file(path);
        if (std::filesystem::is_directory(file, ec)) return "a folder, not a file: " + path;
        // A bare name such as "out.txt" has no parent path, so the current folder is checked
        // instead.
        const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
        if (!std::filesystem::is_directory(folder, ec)) return "no folder for the file " + path;
        return "";
      },
      "FILE");
}

CLI::Validator ExistingFolder() {
  return CLI::Validator(
      [](std::string& path) -> std::string {
        std::error_code ec;
        if (!std::filesystem::is_directory(path, ec)) return "no such folder: " + path;
        return "";
      },
      "DIR");
}

CLI::Validator WritableFolder() {
  return CLI::Validator([](std::string& path) { return platform::DataFolder::Problem(path); }, "DIR");
}

}  // namespace app
