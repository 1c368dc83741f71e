/*
 * Records analytics events in a local file and in the run trace. CheckDependencies has to come
 * first, since it opens the stream that Send writes to.
 */
#include "services/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include "meta/TraceEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"

namespace game {

LocalAnalytics::LocalAnalytics(std::filesystem::path file, bool enabled) : file_(std::move(file)), enabled_(enabled) {}

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  if (!enabled_) {
    done(DependencyStatus::TurnedOff);
    return;
  }
  // Append mode keeps the lines of earlier runs.
  out_.open(file_, std::ios::app);
  done(out_ ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
}

void LocalAnalytics::Send(const std::string& eventName, const AnalyticsParams& params) {
  // A stream that failed to open, or failed on an earlier write, stops the trace event as well as
  // the line.
  if (!enabled_ || !out_) return;
  nlohmann::json fields = {{trace::field::kName, eventName}};
  if (!params.empty()) {
    nlohmann::json p = nlohmann::json::object();
    for (const auto& [key, value] : params) p[key] = value;
    fields[trace::field::kParams] = std::move(p);
  }
  // Emitted before the frame and time are added, so those two fields go into the file's line
  // alone, and just when an engine is running.
  platform::Trace::EmitJson(trace::kAnalytics, fields);
  if (platform::Engine::HasCurrent()) {
    const platform::TimeState& time = platform::Engine::Current().time();
    fields[trace::field::kFrame] = time.frameCount;
    fields[trace::field::kT] = time.time;
  }
  // One line a flush: an event written is on disk even if the game stops right after.
  out_ << fields.dump() << '\n' << std::flush;
}

}  // namespace game
