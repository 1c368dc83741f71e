#include "meta/TimerCharacter.h"
#include "platform/assets/Fields.h"

namespace game {

void TimerCharacter::DescribeFields(platform::Fields<TimerCharacter>& f) {
  f.Field("seconds", &TimerCharacter::seconds)
      .Field("delta", &TimerCharacter::delta)
      .Field("_isStop", &TimerCharacter::_isStop);
}

platform::Routine TimerCharacter::IStopWatch() {
  co_await platform::WaitForSeconds(1.0f);
  // Still cleared a second after the change: this is the newest routine, so the count starts
  // again for the fighter now shown.
  if (!_isStop) seconds = 0;
  _isStop = true;
  while (_isStop) {
    seconds += delta;
    co_await platform::WaitForSeconds(1.0f);
  }
}

}  // namespace game
