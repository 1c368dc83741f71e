#include "app/TraceSession.h"
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

#include "platform/core/Trace.h"

namespace app {

TraceSession::TraceSession(std::string file) : file_(std::move(file)) {
  if (file_.empty()) {
    platform::Trace::OpenMemory();
  } else if (!platform::Trace::Open(file_)) {
    throw std::runtime_error("the trace file " + file_ + " cannot be written");
  }
}

TraceSession::~TraceSession() { platform::Trace::Close(); }

TraceSummary TraceSession::Finish() {
  if (file_.empty()) {
    TraceSummary summary = TraceSummary::Of(platform::Trace::Lines());
    platform::Trace::Close();
    return summary;
  }
  platform::Trace::Close();  // flushes the file
  std::ifstream in(file_);
  return TraceSummary::Read(in);
}

}  // namespace app
