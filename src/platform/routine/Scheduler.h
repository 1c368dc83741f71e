#pragma once
// A scene's delayed calls by name and its stepped routines, run once per frame after the
// frame updates. Delayed calls are due in game time, so a time scale of 0 holds them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/routine/Routine.h"

namespace platform {

class Component;
struct TimeState;

using RoutineId = uint64_t;

class Scheduler {
 public:
  explicit Scheduler(TimeState& time) : time_(time) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the first step now; keeps the routine if it is not finished.
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  int RoutineCount(const Component* owner) const;

  // period < 0: once. A period of 0 repeats every frame.
  void Invoke(Component* owner, std::string name, float delay, float period, std::function<void()> fn);
  void CancelInvoke(const Component* owner, const std::string& name);
  void CancelInvoke(const Component* owner);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  bool IsInvoking(const Component* owner) const;

  // Wakes routines whose wait is over, then makes the delayed calls now due.
  void Run();
  // Drops everything an owner has pending (its destruction).
  void Forget(const Component* owner);
  // Hands an owner's routines and delayed calls to another scene's scheduler (the owner
  // moved there), in their order.
  void MoveOwner(const Component* owner, Scheduler& to);

 private:
  struct RoutineEntry {
    RoutineId id;
    Component* owner;
    Routine::Handle handle;
    bool dead = false;
  };
  struct InvokeEntry {
    uint64_t seq;
    Component* owner;
    std::string name;
    float due;
    float period;
    std::function<void()> fn;
    bool dead = false;
  };
  bool Ready(const Routine::Handle& h) const;
  static void Step(Routine::Handle h);
  void Kill(RoutineEntry& entry);
  void RunRoutines();
  void RunInvokes();
  void Compact();

  TimeState& time_;
  std::vector<RoutineEntry> routines_;
  std::vector<InvokeEntry> invokes_;
  RoutineId nextRoutine_ = 1;
  uint64_t nextSeq_ = 1;
};

}  // namespace platform
