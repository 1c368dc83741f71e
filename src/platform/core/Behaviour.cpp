/*
 * Forwards named delayed calls and coroutines to the scheduler of the scene that holds the object,
 * passing this behaviour as their owner so that cancelling and counting can be limited to its own
 * entries. The scheduler is looked up on each call, so the behaviour must already be attached to
 * an object in a scene.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

Scheduler& Behaviour::scheduler() const { return scene()->scheduler(); }

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  // The negative period marks a single call; InvokeRepeating clamps its own to zero or more to
  // stay distinct from it.
  scheduler().Invoke(this, name, delay, -1.0f, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn) {
  scheduler().Invoke(this, name, delay, std::max(0.0f, period), std::move(fn));
}

void Behaviour::CancelInvoke(const std::string& name) { scheduler().CancelInvoke(this, name); }
void Behaviour::CancelInvoke() { scheduler().CancelInvoke(this); }
bool Behaviour::IsInvoking(const std::string& name) const { return scheduler().IsInvoking(this, name); }
bool Behaviour::IsInvoking() const { return scheduler().IsInvoking(this); }

RoutineId Behaviour::StartCoroutine(Routine routine) {
  if (!gameObject()->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" + gameObject()->name + "' is inactive!");
    return 0;
  }
  return scheduler().Start(this, std::move(routine));
}

// Goes by the id alone; the owner is not passed along.
void Behaviour::StopCoroutine(RoutineId id) { scheduler().Stop(id); }
void Behaviour::StopAllCoroutines() { scheduler().StopAll(this); }
int Behaviour::RunningCoroutines() const { return scheduler().RoutineCount(this); }

}  // namespace platform
