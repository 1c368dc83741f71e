#pragma once
// The UI of one scene: its canvases laid out for the screen, drawn in order (canvases by
// sortingOrder, then each canvas's objects depth first: later ones on top), and the pointers
// pressing its controls. Pointer positions are screen pixels with y up.
//
// A press goes to the topmost graphic with raycastTarget under the pointer whose canvas groups
// block raycasts; the control on that graphic's object (or its nearest ancestor) gets the press
// when it is interactable; otherwise nothing does: a disabled control still covers what is
// beneath it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RenderList.h"
#include "platform/core/SceneSystem.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiNode.h"

namespace platform {

class Canvas;
class Graphic;
class Selectable;
class InputField;
class GameObject;

struct UiHit {
  UiNode node;  // the graphic's object
  Graphic* graphic = nullptr;
  Selectable* control = nullptr;  // the control that would take a press (may be non-interactable)
  int canvasOrder = 0;
  int drawIndex = 0;  // position in drawing order: higher is on top
};

class UiSystem : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  RenderList<Canvas> canvases;

  // Every active UI object of the scene, in drawing order.
  std::vector<UiNode> Layout() const;
  // The layout of one object (null when it is on no active canvas).
  std::optional<UiNode> NodeOf(const GameObject* object) const;
  // The topmost raycast target under a point.
  std::optional<UiHit> Raycast(const Vec2& screen) const;
  // Every graphic of the scene as triangles in screen pixels.
  void BuildMesh(UiMesh& mesh) const;
  // The scene's enabled top-level canvases, by sortingOrder.
  std::vector<const Canvas*> RootCanvases() const;
  // The graphics of one of those canvases.
  void BuildMesh(UiMesh& mesh, const Canvas& canvas) const;

  // Pointers. Down returns whether a control took the press.
  bool PointerDown(int pointerId, const Vec2& screen);
  void PointerMove(int pointerId, const Vec2& screen);
  void PointerUp(int pointerId, const Vec2& screen);
  // Releases every pointer without clicking (a touch cancelled, the window lost focus).
  void CancelPointers();
  // A press decided by UiEvents across scenes.
  void Press(int pointerId, const Vec2& screen, const UiHit& hit);
  bool HasPointer(int pointerId) const { return pointers_.count(pointerId) > 0; }

  // Text entry for the focused input field.
  InputField* focused() const { return focused_; }
  void SetFocus(InputField* field);
  void ClearFocus(InputField* field);
  void TextInput(const std::string& utf8);
  void Backspace();
  void Submit();

  // Called by a control being disabled: its pointers are dropped.
  void Release(Selectable* control);

 private:
  struct Pointer {
    Selectable* control = nullptr;
    Vec2 position{0.0f};
  };
  PointerEvent EventFor(int pointerId, const Vec2& screen, Selectable* control) const;
  std::map<int, Pointer> pointers_;
  InputField* focused_ = nullptr;
};

}  // namespace platform
