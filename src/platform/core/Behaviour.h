#pragma once
// A game behaviour: a component with delayed calls by name and stepped routines.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Scheduler.h"

namespace platform {

class Behaviour : public Component {
 public:
  // Delayed calls run in game time. Cancelling a name cancels every pending call of that
  // name on this behaviour. Calls keep running while the object is inactive.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn);
  template <class T>
  void Invoke(const std::string& name, float delay, void (T::*fn)()) {
    T* self = static_cast<T*>(this);
    Invoke(name, delay, [self, fn] { (self->*fn)(); });
  }
  template <class T>
  void InvokeRepeating(const std::string& name, float delay, float period, void (T::*fn)()) {
    T* self = static_cast<T*>(this);
    InvokeRepeating(name, delay, period, [self, fn] { (self->*fn)(); });
  }
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // The first step runs inside this call. Refused (and logged) while the object is inactive.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  int RunningCoroutines() const;

 private:
  Scheduler& scheduler() const;
};

}  // namespace platform
