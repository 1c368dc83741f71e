/*
 * Turns a scene's canvases into a flat list of laid-out nodes and uses that one order for both
 * drawing and hit tests. Layout walks each root canvas depth first, building a child's node from
 * its parent's; BuildMesh reads nodes forwards, Raycast backwards. A press found by Raycast goes
 * through Press, which records the control in pointers_; later moves and releases go to that
 * recorded control, wherever the pointer is. Nodes are worked out afresh on each call, so nothing
 * here goes stale when objects move.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

void ApplyGroup(const GameObject* o, UiNode& n) {
  // Groups combine down the tree: alpha 0.5 inside alpha 0.5 gives 0.25, and a flag once false
  // stays false for everything below. A disabled group changes nothing.
  if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
    n.alpha *= g->alpha;
    n.interactable = n.interactable && g->interactable;
    n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
  }
}

UiNode ChildNode(const UiNode& parent, GameObject* o) {
  UiNode n = parent;
  n.object = o;
  const RectTransform* rt = o->GetComponent<RectTransform>();
  n.rect = rt ? rt->RectIn(parent.rect) : parent.rect;
  // The object's local position moves it on (canvas units): UI clips animate it for pops and
  // flying call-outs.
  const Vec2 moved(o->transform()->localPosition());
  n.rect.min += moved;
  n.rect.max += moved;
  const Vec2 s(o->transform()->localScale());
  // The offset keeps the pivot still. With pivot 100, s 2 and a parent at scale 1, offset 0, the
  // new offset is 100 - 200 = -100: point 100 stays at 100 and point 110 lands on 120.
  if (s != Vec2(1.0f)) {
    // Scaling about the pivot: screen = ((p - pivot) * s + pivot) mapped by the parent.
    const Vec2 pivot = n.rect.min + n.rect.size() * (rt ? rt->pivot : Vec2(0.5f));
    n.scale = parent.scale * s;
    n.offset = parent.offset + (pivot - pivot * s) * parent.scale;
  }
  ApplyGroup(o, n);
  return n;
}

UiNode RootNode(const Canvas& canvas) {
  UiNode n;
  n.object = canvas.gameObject();
  n.canvas = &canvas;
  n.rect = canvas.rect();
  n.scale = Vec2(canvas.scaleFactor());
  ApplyGroup(n.object, n);
  return n;
}

void Visit(const UiNode& node, std::vector<UiNode>& out) {
  out.push_back(node);
  for (Transform* child : node.object->transform()->children()) {
    GameObject* o = child->gameObject();
    // Skipping an object here skips its whole subtree.
    if (!o->activeSelf() || o->destroyPending()) continue;
    Visit(ChildNode(node, o), out);
  }
}

// Canvases inside another canvas draw as part of it.
bool IsRootCanvas(const Canvas* c) {
  for (const Transform* t = c->transform()->parent(); t; t = t->parent()) {
    if (const Canvas* outer = t->gameObject()->GetComponent<Canvas>(); outer && outer->enabled()) return false;
  }
  return true;
}

std::vector<const Canvas*> SortedRoots(const RenderList<Canvas>& canvases) {
  std::vector<const Canvas*> roots;
  for (const Canvas* c : canvases) {
    if (c->isActiveAndEnabled() && IsRootCanvas(c)) roots.push_back(c);
  }
  // Stable, so canvases of equal sortingOrder keep their order from the list and do not swap
  // between calls.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

// Walks up from the graphic's object to the canvas object, which is itself still checked. A
// disabled control is passed over in favour of one further up, while an enabled but
// non-interactable one is returned, so that it can absorb the press.
Selectable* ControlOf(GameObject* o, const GameObject* canvasObject) {
  for (Transform* t = o->transform(); t; t = t->parent()) {
    if (Selectable* s = t->gameObject()->GetComponent<Selectable>(); s && s->enabled()) return s;
    if (t->gameObject() == canvasObject) break;
  }
  return nullptr;
}

// A negative scale swaps screen corners: 0..10 at scale -1 runs from 0 to -10, and no point would
// lie between min and max.
Rect Normalized(const Rect& r) { return {glm::min(r.min, r.max), glm::max(r.min, r.max)}; }

}  // namespace

std::vector<UiNode> UiSystem::Layout() const {
  std::vector<UiNode> nodes;
  for (const Canvas* c : SortedRoots(canvases)) Visit(RootNode(*c), nodes);
  return nodes;
}

std::optional<UiNode> UiSystem::NodeOf(const GameObject* object) const {
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  std::vector<GameObject*> path;
  const Canvas* root = nullptr;
  for (Transform* t = const_cast<GameObject*>(object)->transform(); t; t = t->parent()) {
    path.push_back(t->gameObject());
    // Overwritten on the way up, so the outermost active canvas wins, in line with IsRootCanvas.
    if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  }
  if (!root) return std::nullopt;
  while (path.back() != root->gameObject()) path.pop_back();
  UiNode node = RootNode(*root);
  // The path runs from the object up to the root; going backwards and skipping the root, whose
  // node is already built, applies each parent before its child.
  for (auto it = path.rbegin() + 1; it != path.rend(); ++it) node = ChildNode(node, *it);
  return node;
}

std::optional<UiHit> UiSystem::Raycast(const Vec2& screen) const {
  const std::vector<UiNode> nodes = Layout();
  for (size_t i = nodes.size(); i-- > 0;) {
    const UiNode& n = nodes[i];
    if (!n.blocksRaycasts || !Normalized(n.screenRect()).Contains(screen)) continue;
    for (Graphic* g : n.object->GetComponents<Graphic>()) {
      // Within one object the first enabled target in component order is taken. The search ends
      // there even when no control is found, so a plain picture covers the buttons beneath it.
      if (!g->enabled() || !g->raycastTarget) continue;
      return UiHit{n, g, ControlOf(n.object, n.canvas->gameObject()), n.canvas->sortingOrder, static_cast<int>(i)};
    }
  }
  return std::nullopt;
}

void UiSystem::BuildMesh(UiMesh& mesh) const {
  for (const Canvas* c : RootCanvases()) BuildMesh(mesh, *c);
}

std::vector<const Canvas*> UiSystem::RootCanvases() const { return SortedRoots(canvases); }

void UiSystem::BuildMesh(UiMesh& mesh, const Canvas& canvas) const {
  std::vector<UiNode> nodes;
  Visit(RootNode(canvas), nodes);
  for (const UiNode& n : nodes) {
    for (const Graphic* g : n.object->GetComponents<Graphic>()) {
      if (g->enabled()) g->AppendGeometry(n, mesh);
    }
  }
}

PointerEvent UiSystem::EventFor(int pointerId, const Vec2& screen, Selectable* control) const {
  PointerEvent e;
  e.pointerId = pointerId;
  e.screenPosition = screen;
  // A control on no active canvas leaves the target at its default.
  if (auto node = NodeOf(control->gameObject())) e.target = *node;
  return e;
}

bool UiSystem::PointerDown(int pointerId, const Vec2& screen) {
  if (auto hit = Raycast(screen)) {
    Press(pointerId, screen, *hit);
    return pointers_.count(pointerId) > 0;
  }
  if (focused_) focused_->EndEdit();
  return false;
}

void UiSystem::Press(int pointerId, const Vec2& screen, const UiHit& hit) {
  // Comes before the interactable test, so pressing a disabled control or a bare graphic also ends
  // the editing.
  if (focused_ && hit.control != focused_) focused_->EndEdit();
  if (!hit.control || !hit.control->IsInteractable() || pointers_.count(pointerId)) return;
  pointers_[pointerId] = {hit.control, screen};
  // Both the map and the count are updated before the callback, so the control already sees itself
  // as pressed. Two fingers on one control make the count 2.
  ++hit.control->presses_;
  hit.control->OnPointerDown(EventFor(pointerId, screen, hit.control));
}

void UiSystem::PointerMove(int pointerId, const Vec2& screen) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  it->second.position = screen;
  it->second.control->OnPointerDrag(EventFor(pointerId, screen, it->second.control));
}

void UiSystem::PointerUp(int pointerId, const Vec2& screen) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Selectable* control = it->second.control;
  // The entry goes before the callback, which may itself change the pointers, for instance through
  // Release; the control was copied out first because erasing invalidates the iterator.
  pointers_.erase(it);
  --control->presses_;
  // A release counts as a click only if the topmost hit, under the layout at this moment, still
  // leads to the same control.
  const auto hit = Raycast(screen);
  control->OnPointerUp(EventFor(pointerId, screen, control), hit && hit->control == control);
}

void UiSystem::CancelPointers() {
  // Takes the first entry anew each round instead of iterating, since OnPointerUp may alter the
  // map.
  while (!pointers_.empty()) {
    auto it = pointers_.begin();
    Selectable* control = it->second.control;
    const Vec2 at = it->second.position;
    const int id = it->first;
    pointers_.erase(it);
    --control->presses_;
    control->OnPointerUp(EventFor(id, at, control), false);
  }
}

void UiSystem::SetFocus(InputField* field) {
  // The old field ends its edit while it still holds the focus; the new one is stored afterwards,
  // so a ClearFocus from the old field cannot wipe it.
  if (focused_ && focused_ != field) focused_->EndEdit();
  focused_ = field;
}

void UiSystem::ClearFocus(InputField* field) {
  // A late call from a field that has already lost the focus leaves the current one alone.
  if (focused_ == field) focused_ = nullptr;
}

void UiSystem::TextInput(const std::string& utf8) {
  if (focused_) focused_->Append(utf8);
}

void UiSystem::Backspace() {
  if (focused_) focused_->Backspace();
}

void UiSystem::Submit() {
  if (focused_) focused_->EndEdit();
}

void UiSystem::Release(Selectable* control) {
  // Entries are dropped without OnPointerUp, so the control gets no release event, and its count
  // is set straight to zero to match.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    it = it->second.control == control ? pointers_.erase(it) : std::next(it);
  }
  control->presses_ = 0;
  if (focused_ == control) focused_ = nullptr;
}

}  // namespace platform
