/*
 * Notes in a coroutine's promise what it waits for, and logs what it throws. The awaiters only
 * record the wait; resuming is up to the holder of the handle.
 */
#include "platform/routine/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrows the exception in flight to learn its type.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine stopped on an error: ") + e.what());
  } catch (...) {
    Log::Error("A routine stopped on an error of unknown kind");
  }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  // Asked between frames, it wakes in the very next frame.
  Engine& engine = Engine::Current();
  h.promise().wait = WaitKind::NextFrame;
  // At frameCount 7 this stores 7 inside a frame, 6 between frames.
  h.promise().frame = engine.time().frameCount - (engine.inFrame() ? 0 : 1);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::GameTime;
  // An absolute deadline: 2 seconds asked at 12.5 stores 14.5.
  h.promise().until = Engine::Current().time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::RealTime;
  h.promise().until = Engine::Current().time().realtime + seconds;
}

}  // namespace platform
