/*
 * Records log lines in memory and passes them on to a stderr logger. The three level methods go
 * through Write, which stores the line first and then echoes it unless echo is off. Writers and
 * readers share one state and hold its mutex for the whole call.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace platform {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> lines;
  bool echo = true;
  std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("orange-alley");
};

LogState& State() {
  // Built once, on first use; spdlog refuses a second logger registered under the same name.
  static LogState state;
  return state;
}

constexpr size_t kKeptLines = 10000;

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.push_back({level, std::string(text)});
  // Each call adds one line, so dropping one is enough to hold the limit.
  if (s.lines.size() > kKeptLines) s.lines.pop_front();
  if (!s.echo) return;
  switch (level) {
    case LogLevel::Info:
      // The text goes in as an argument, so braces in it are not read as format fields.
      s.logger->info("{}", text);
      break;
    case LogLevel::Warning:
      s.logger->warn("{}", text);
      break;
    case LogLevel::Error:
      s.logger->error("{}", text);
      break;
  }
}

std::vector<LogLine> Log::Lines() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return {s.lines.begin(), s.lines.end()};
}

bool Log::Contains(std::string_view fragment) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (const LogLine& l : s.lines) {
    if (l.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace platform
