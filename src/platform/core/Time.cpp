/*
 * Reads the current engine's TimeState for callers that hold no engine; only the time scale can be
 * set from here.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::time() { return Engine::Current().time().time; }
float Time::realtimeSinceStartup() { return Engine::Current().time().realtime; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// A negative scale is stored as 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }
int Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace platform
