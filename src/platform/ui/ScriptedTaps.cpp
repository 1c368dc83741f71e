#include "platform/ui/ScriptedTaps.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

// Screen pixels per reference-canvas unit, as the scene's canvases scale.
float CanvasScale() {
  Engine& e = Engine::Current();
  for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
    for (const Canvas* c : s->System<UiSystem>().RootCanvases()) return c->scaleFactor();
  }
  return 1.0f;
}

const GameObject* OnScreen(const std::string& name) {
  Engine& e = Engine::Current();
  for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
    GameObject* o = s->Find(name);
    if (o && UiEvents::CenterOf(o)) return o;
  }
  return nullptr;
}

// A random tap that finds nothing to press does nothing (a monkey's script must not depend on
// what happens to be on screen); it is traced with an empty name.
void TapRandom(const ScriptStep& step) {
  std::vector<GameObject*> candidates;
  const std::vector<GameObject*> tappable = UiEvents::Tappable();
  for (GameObject* o : tappable) {
    if (std::find(step.tapExcept.begin(), step.tapExcept.end(), o->name) == step.tapExcept.end()) {
      candidates.push_back(o);
    }
  }
  if (candidates.empty()) {
    // Traced too: a run that keeps finding nothing to press may be stuck on a screen (unless
    // what was there was only left out).
    Trace::Emit(ScriptedTaps::kTapTraceEvent,
                {{"name", ""}, {"of", 0}, {"leftOut", static_cast<int>(tappable.size())}});
    return;
  }
  const GameObject* target = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  // Named before the press: the press may destroy it.
  Trace::Emit(ScriptedTaps::kTapTraceEvent,
              {{"name", std::string(target->name)}, {"of", static_cast<int>(candidates.size())}});
  UiEvents::Click(target, ScriptedTaps::kPointer);
}

}  // namespace

void ScriptedTaps::Tap(const ScriptStep& step, const std::string& file) {
  if (step.taps()) TapOnce(step, file);
  if (!step.text) return;
  // After the tap of the same line: a tap on a field and its text may come together. A random
  // tap may have pressed anything: its text is typed only if a field took the focus.
  if (step.tapRandom && !UiEvents::WantsTextInput()) return;
  if (!UiEvents::WantsTextInput()) {
    throw ScriptError(file, step.line,
                      "text \"" + *step.text + "\", but no text field has the focus at frame " +
                          std::to_string(step.frame) + " (tap one first)");
  }
  UiEvents::TextInput(*step.text);
}

void ScriptedTaps::TapOnce(const ScriptStep& step, const std::string& file) {
  if (step.tapRandom) {
    TapRandom(step);
    return;
  }
  if (step.tapName) {
    const GameObject* target = OnScreen(*step.tapName);
    if (!target) {
      throw ScriptError(
          file, step.line,
          "tap on \"" + *step.tapName + "\", which is not on screen at frame " + std::to_string(step.frame));
    }
    UiEvents::Click(target, kPointer);
    return;
  }
  const float k = CanvasScale();
  UiEvents::Click(Vec2(step.tapAt->first * k, step.tapAt->second * k), kPointer);
}

}  // namespace platform
