/*
 * Lowers the global time scale, waits, then sets it to 1, whatever it was before.
 */
#include "camera/CamSlowMotionDelay.h"

#include "platform/assets/Fields.h"

#include "platform/core/Time.h"

namespace game {

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
  StopAllCoroutines();
  StartCoroutine(SlowMotion(duration));
}

platform::Routine CamSlowMotionDelay::SlowMotion(float duration) {
  platform::Time::SetTimeScale(slowMotionTimeScale);
  // Measured in real time because game time is slowed too: at scale 0.2, one game second would
  // last five real ones.
  const float end = platform::Time::realtimeSinceStartup() + duration;
  while (platform::Time::realtimeSinceStartup() < end) co_await platform::NextFrame();
  platform::Time::SetTimeScale(1.0f);
}

void CamSlowMotionDelay::DescribeFields(platform::Fields<CamSlowMotionDelay>& f) {
  f.Field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale);
}

}  // namespace game
