/*
 * Turns the layout path into a parsed street and its pieces in Awake, and lists the backdrop with
 * the scene's RenderWorld from OnEnable until OnDisable.
 */
#include "platform/render/StreetBackdrop.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace platform {

void StreetBackdrop::DescribeFields(Fields<StreetBackdrop>& f) { f.Field("layout", &StreetBackdrop::layout); }

void StreetBackdrop::ValidateFields(DecodeContext& ctx) const {
  Resources* res = ctx.resources();
  // Without resources nothing is checked here, so Load tests for the file again. A layout already
  // marked is not parsed twice.
  if (!res || res->Checked("street layout " + layout)) return;
  PathScope scope(ctx, "layout");
  if (!res->FileExists(layout)) ctx.Fail("a street layout file in the assets folder (\"" + layout + "\" is not one)");
  // The parsed result is dropped: this call only tries the file out.
  StreetLayout::FromJson(res->LoadJson(layout), layout);
  res->MarkChecked("street layout " + layout);
}

void StreetBackdrop::Load() {
  Resources& res = scene()->engine().resources();
  if (!res.FileExists(layout)) throw AssetError(layout, "$", "a street layout file in the assets folder");
  street_ = StreetLayout::FromJson(res.LoadJson(layout), layout);
  // Each load makes a new list, so holders of the old pointer keep theirs unchanged.
  pieces_ = std::make_shared<const std::vector<BackdropPiece>>(StreetBuilder::Pieces(street_));
}

void StreetBackdrop::Awake() { Load(); }

void StreetBackdrop::OnEnable() { scene()->System<RenderWorld>().backdrops.Add(this); }
void StreetBackdrop::OnDisable() {
  // With no RenderWorld found, there is no list to leave.
  if (auto* w = scene()->FindSystem<RenderWorld>()) w->backdrops.Remove(this);
}

}  // namespace platform
