#include "platform/routine/Routine.h"

#include "platform/core/Engine.h"

namespace platform {

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  // Asked between frames, it wakes in the very next frame.
  Engine& engine = Engine::Current();
  h.promise().wait = WaitKind::NextFrame;
  h.promise().frame = engine.time().frameCount - (engine.inFrame() ? 0 : 1);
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
