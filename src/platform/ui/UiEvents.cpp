#include "platform/ui/UiEvents.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/UiSystem.h"

namespace platform {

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
  UiSystem* best = nullptr;
  std::optional<UiHit> bestHit;
  for (UiSystem* ui : Systems()) {  // persistent first: it keeps ties
    auto hit = ui->Raycast(screen);
    if (hit && (!bestHit || hit->canvasOrder > bestHit->canvasOrder)) {
      best = ui;
      bestHit = hit;
    }
  }
  for (UiSystem* ui : Systems()) {
    if (ui != best && ui->focused()) ui->focused()->EndEdit();
  }
  if (!best) return false;
  best->Press(pointerId, screen, *bestHit);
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

}  // namespace platform
