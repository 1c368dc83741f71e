#include "platform/routine/Routine.h"

#include "platform/core/Engine.h"

namespace platform {

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::NextFrame;
  h.promise().frame = Engine::Current().time().frameCount;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::GameTime;
  h.promise().until = Engine::Current().time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::RealTime;
  h.promise().until = Engine::Current().time().realtime + seconds;
}

}  // namespace platform
