#pragma once
// The trace of one headless run: to the file asked for, if any, and always counted for the
// summary as it is emitted. Closed (and flushed) when the run ends, however it ends.
#include <string>

#include "app/TraceSummary.h"

namespace app {

class TraceSession {
 public:
  // Throws std::runtime_error when the file cannot be written.
  explicit TraceSession(std::string file);
  ~TraceSession();
  TraceSession(const TraceSession&) = delete;
  TraceSession& operator=(const TraceSession&) = delete;

  // Closes the trace and counts what it holds.
  TraceSummary Finish();

 private:
  std::string file_;
  TraceSummary summary_;
};

}  // namespace app
