/*
 * Steps coroutines and makes delayed calls for their owners, both driven by one Run per frame. Run
 * wakes the routines, then makes the due calls, then compacts. User code called from either pass
 * may start, stop or cancel entries, so removal only marks an entry dead, and the vectors shrink
 * in Compact alone, when no pass holds an index. They can still grow during a call, which is why
 * entries are reached by index again after it.
 */
#include "platform/routine/Scheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

Scheduler::~Scheduler() {
  for (RoutineEntry& e : routines_) {
    // Finished and killed entries have had their handle cleared, so no coroutine is destroyed
    // twice.
    if (e.handle) e.handle.destroy();
  }
}

RoutineId Scheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  // Ids count from 1, so 0 can mean that nothing was started.
  if (!h) return 0;
  const RoutineId id = nextRoutine_++;
  const size_t index = routines_.size();
  // Entered before the first step, so that StopAll called from within that step already finds the
  // routine.
  routines_.push_back({id, owner, h});
  Step(h);
  // Looked up after the step, which may start other routines and reallocate the vector.
  RoutineEntry& entry = routines_[index];
  if (h.done() || entry.dead) {
    h.destroy();
    entry.handle = {};
    entry.dead = true;
  }
  return id;
}

void Scheduler::Kill(RoutineEntry& entry) {
  entry.dead = true;
  // A routine stopped while one of its steps is on the stack (it stops itself, or a routine
  // it started stops it) is destroyed once that step returns.
  if (entry.handle && !entry.handle.promise().resuming) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

void Scheduler::Stop(RoutineId id) {
  for (RoutineEntry& e : routines_) {
    if (e.id == id && !e.dead) Kill(e);
  }
}

void Scheduler::StopAll(const Component* owner) {
  for (RoutineEntry& e : routines_) {
    if (e.owner == owner && !e.dead) Kill(e);
  }
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [id](const RoutineEntry& e) { return e.id == id && !e.dead; });
}

int Scheduler::RoutineCount(const Component* owner) const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                        [owner](const RoutineEntry& e) { return e.owner == owner && !e.dead; }));
}

void Scheduler::Invoke(Component* owner, std::string name, float delay, float period, std::function<void()> fn) {
  // A negative delay counts as 0. The sequence number orders calls that share a due time.
  invokes_.push_back({nextSeq_++, owner, std::move(name), time_.time + std::max(0.0f, delay), period, std::move(fn)});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& name) {
  // Entries are only marked, because RunInvokes may be working through indices into this vector.
  for (InvokeEntry& e : invokes_) {
    if (e.owner == owner && e.name == name) e.dead = true;
  }
}

void Scheduler::CancelInvoke(const Component* owner) {
  for (InvokeEntry& e : invokes_) {
    if (e.owner == owner) e.dead = true;
  }
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return !e.dead && e.owner == owner && e.name == name; });
}

bool Scheduler::IsInvoking(const Component* owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return !e.dead && e.owner == owner; });
}

bool Scheduler::Ready(const Routine::Handle& h) const {
  const Routine::promise_type& p = h.promise();
  switch (p.wait) {
    case WaitKind::NextFrame:
      // A wait recorded in frame 10 ends at frame count 11, never within frame 10 itself.
      return time_.frameCount > p.frame;
    case WaitKind::GameTime:
      return time_.time >= p.until;
    case WaitKind::RealTime:
      return time_.realtime >= p.until;
    case WaitKind::None:
      return true;
  }
  return true;
}

void Scheduler::RunRoutines() {
  // The count is fixed up front: routines started during this pass already had their first step in
  // Start and wait for the next Run.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].dead) continue;
    Routine::Handle h = routines_[i].handle;
    if (!Ready(h)) continue;
    // Cleared before the step, so a step that sets no new wait is ready again on the next Run.
    h.promise().wait = WaitKind::None;
    Step(h);
    RoutineEntry& entry = routines_[i];  // the vector may have grown during the step
    if (h.done() || entry.dead) {
      h.destroy();
      entry.handle = {};
      entry.dead = true;
    }
  }
}

void Scheduler::RunInvokes() {
  // Due calls are gathered before any is made, so one added meanwhile, even with delay 0, waits
  // for the next Run.
  std::vector<size_t> due;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (!invokes_[i].dead && invokes_[i].due <= time_.time) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    const InvokeEntry& x = invokes_[a];
    const InvokeEntry& y = invokes_[b];
    return x.due != y.due ? x.due < y.due : x.seq < y.seq;
  });
  for (size_t i : due) {
    if (invokes_[i].dead) continue;  // cancelled by an earlier call this frame
    std::function<void()> fn;
    if (invokes_[i].period < 0.0f) {
      // Marked dead before the call, so IsInvoking no longer counts a one-time call while it runs.
      invokes_[i].dead = true;
      fn = std::move(invokes_[i].fn);
    } else {
      // Missed periods are dropped, not caught up. With due 1.0 and period 0.5, a run at 1.2 sets
      // 1.5, but a run at 3.0 sets 3.0.
      invokes_[i].due = std::max(invokes_[i].due + invokes_[i].period, time_.time);
      // Copied out, since the call may add entries and move the stored function while it runs.
      fn = invokes_[i].fn;
    }
    fn();
  }
}

void Scheduler::Step(Routine::Handle h) {
  // Tells Kill not to destroy a coroutine that is executing. The flag is cleared through the
  // promise afterwards, so a finished routine must stay suspended at its end and not free its own
  // frame.
  h.promise().resuming = true;
  h.resume();
  h.promise().resuming = false;
}

void Scheduler::Compact() {
  // A dead routine that still has a handle is in the middle of a step, so its entry stays until
  // that step's caller destroys it.
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead && !e.handle; });
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

void Scheduler::Run() {
  RunRoutines();
  RunInvokes();
  Compact();
}

void Scheduler::MoveOwner(const Component* owner, Scheduler& to) {
  for (RoutineEntry& e : routines_) {
    if (e.owner != owner || e.dead) continue;
    to.routines_.push_back({to.nextRoutine_++, e.owner, e.handle});
    e.handle = {};
    e.dead = true;
  }
  for (InvokeEntry& e : invokes_) {
    if (e.owner != owner || e.dead) continue;
    InvokeEntry moved = e;
    // Renumbered from the target's counter, so moved calls keep their order and follow the
    // target's own calls with the same due time.
    moved.seq = to.nextSeq_++;
    to.invokes_.push_back(std::move(moved));
    e.dead = true;
  }
}

void Scheduler::Forget(const Component* owner) {
  StopAll(owner);
  CancelInvoke(owner);
}

}  // namespace platform
