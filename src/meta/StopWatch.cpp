/*
 * Counts game seconds in a routine over one shared total, so two routines running at once would
 * count double.
 */
#include "meta/StopWatch.h"
#include "platform/assets/Fields.h"

namespace game {

void StopWatch::DescribeFields(platform::Fields<StopWatch>& f) {
  f.Field("seconds", &StopWatch::seconds).Field("delta", &StopWatch::delta).Field("_isStop", &StopWatch::_isStop);
}

platform::Routine StopWatch::IStopWatch() {
  while (_isStop) {
    seconds += delta;
    co_await platform::WaitForSeconds(1.0f);
  }
}

}  // namespace game
