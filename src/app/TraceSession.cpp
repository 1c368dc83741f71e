#include "app/TraceSession.h"
#include <nlohmann/json.hpp>

#include "app/UsageError.h"
#include "platform/core/Trace.h"

namespace app {

TraceSession::TraceSession(std::string file) : file_(std::move(file)) {
  if (!file_.empty() && !platform::Trace::Open(file_)) {
    throw UsageError("the trace file " + file_ + " cannot be written");
  }
  // Counted as the run goes: an hour-long run without a file must not keep its events.
  platform::Trace::Watch([this](const nlohmann::json& line) { summary_.Add(line); });
}

TraceSession::~TraceSession() { platform::Trace::Close(); }

TraceSummary TraceSession::Finish() {
  platform::Trace::Close();  // flushes the file
  return summary_;
}

}  // namespace app
