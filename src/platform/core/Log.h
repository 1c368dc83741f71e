#pragma once
// The engine's log. Lines go to stderr through spdlog and are kept in memory so that
// tests and headless runs can read what was said.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  // Every line said since the last Clear (at most the newest 10,000).
  static std::vector<LogLine> Lines();
  static bool Contains(std::string_view fragment);
  static void Clear();
  // Quiet mode keeps lines in memory only (tests and benchmarks).
  static void SetEcho(bool echo);

 private:
  static void Write(LogLevel level, std::string_view text);
};

}  // namespace platform
