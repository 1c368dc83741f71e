/*
 * Checks that a TraceSession totals the events sent through the global Trace, with or without a
 * file to write. Finish hands over the totals, and in neither mode may events pile up in memory.
 */
#include "app/TraceSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "meta/TraceEvents.h"
#include "platform/core/Trace.h"
#include "support/TempDir.h"

namespace {

void EmitAttacks(int count) {
  for (int i = 0; i < count; ++i) platform::Trace::Emit(game::trace::kAttack, {{"obj", "Player"}, {"index", i}});
}

// An hour-long run without --trace must not end holding every event it emitted.
TEST(TraceSession, WithoutAFileCountsEveryEventAndKeepsNone) {
  app::TraceSession session("");
  EmitAttacks(5000);
  EXPECT_TRUE(platform::Trace::Lines().empty()) << "events kept in memory";
  const app::TraceSummary summary = session.Finish();
  EXPECT_EQ(summary.attacks, 5000);
  EXPECT_EQ(summary.attacksBy.at("Player"), 5000);
}

TEST(TraceSession, WithAFileWritesEveryEventAndCountsTheSame) {
  testsupport::TempDir dir("oa-trace");
  const auto file = dir.path() / "trace.jsonl";
  // Declared out here so that it outlives the session, which is destroyed at the closing brace
  // before its file is read back and counted again.
  app::TraceSummary summary;
  {
    app::TraceSession session(file.string());
    EmitAttacks(300);
    EXPECT_TRUE(platform::Trace::Lines().empty());
    summary = session.Finish();
  }
  std::ifstream in(file);
  const app::TraceSummary fromFile = app::TraceSummary::Read(in);
  EXPECT_EQ(summary.attacks, 300);
  EXPECT_EQ(fromFile.attacks, 300);
  EXPECT_EQ(fromFile.lines, summary.lines);
}

}  // namespace
