#include "platform/ui/UiEvents.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

// The scene's UI that a press at this point goes to, with what it hits there.
std::optional<std::pair<UiSystem*, UiHit>> HitAt(const std::vector<UiSystem*>& systems, const Vec2& screen) {
  std::optional<std::pair<UiSystem*, UiHit>> best;
  for (UiSystem* ui : systems) {  // persistent first: it keeps ties
    auto hit = ui->Raycast(screen);
    if (hit && (!best || hit->canvasOrder > best->second.canvasOrder)) best.emplace(ui, *hit);
  }
  return best;
}

}  // namespace

std::vector<UiSystem*> UiEvents::Systems() {
  std::vector<UiSystem*> out;
  Engine& e = Engine::Current();
  for (Scene* s : {&e.persistentScene(), &e.activeScene()}) {
    if (UiSystem* ui = s->FindSystem<UiSystem>()) out.push_back(ui);
  }
  return out;
}

bool UiEvents::PointerDown(int pointerId, const Vec2& screen) {
  // Anything but the mouse is a finger on the screen (a scripted tap stands for one), wherever
  // it lands: the prompts name the touch controls and the on-screen controls show.
  if (pointerId != kMouse && Engine::HasCurrent()) {
    Engine::Current().input().NoteSource(TouchButton::kSource);
    Engine::Current().input().NoteTouch();
  }
  const auto hit = HitAt(Systems(), screen);
  for (UiSystem* ui : Systems()) {
    if ((!hit || ui != hit->first) && ui->focused()) ui->focused()->EndEdit();
  }
  if (!hit) return false;
  UiSystem* best = hit->first;
  best->Press(pointerId, screen, hit->second);
  return best->HasPointer(pointerId);
}

void UiEvents::PointerMove(int pointerId, const Vec2& screen) {
  for (UiSystem* ui : Systems()) ui->PointerMove(pointerId, screen);
}

void UiEvents::PointerUp(int pointerId, const Vec2& screen) {
  for (UiSystem* ui : Systems()) ui->PointerUp(pointerId, screen);
}

void UiEvents::CancelPointers() {
  for (UiSystem* ui : Systems()) ui->CancelPointers();
}

void UiEvents::TextInput(const std::string& utf8) {
  for (UiSystem* ui : Systems()) ui->TextInput(utf8);
}

void UiEvents::Backspace() {
  for (UiSystem* ui : Systems()) ui->Backspace();
}

void UiEvents::Submit() {
  for (UiSystem* ui : Systems()) ui->Submit();
}

bool UiEvents::WantsTextInput() {
  for (UiSystem* ui : Systems()) {
    if (ui->focused()) return true;
  }
  return false;
}

bool UiEvents::Click(const Vec2& screen, int pointerId) {
  const bool taken = PointerDown(pointerId, screen);
  PointerUp(pointerId, screen);
  return taken;
}

bool UiEvents::Click(const GameObject* object, int pointerId) {
  const auto at = CenterOf(object);
  return at && Click(*at, pointerId);
}

std::optional<Vec2> UiEvents::CenterOf(const GameObject* object) {
  for (UiSystem* ui : Systems()) {
    if (auto node = ui->NodeOf(object)) return node->screenRect().center();
  }
  return std::nullopt;
}

std::vector<GameObject*> UiEvents::Tappable() {
  std::vector<GameObject*> out;
  const Rect screen{Vec2(0.0f), Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
  const std::vector<UiSystem*> systems = Systems();
  for (UiSystem* ui : systems) {
    for (const UiNode& n : ui->Layout()) {
      const Selectable* control = n.object->GetComponent<Selectable>();
      if (!control || !control->IsInteractable() || n.alpha <= 0.0f) continue;
      const Vec2 centre = n.screenRect().center();
      if (!screen.Contains(centre)) continue;
      // Covered by another graphic, or by a disabled control: a finger there would not reach it.
      const auto hit = HitAt(systems, centre);
      if (hit && hit->second.control == control) out.push_back(n.object);
    }
  }
  return out;
}

}  // namespace platform
