#include "platform/render/StreetLayout.h"

namespace platform {
namespace {

void RequirePositive(DecodeContext& ctx, const char* key, float value) {
  if (value > 0.0f) return;
  PathScope scope(ctx, key);
  ctx.Fail("a number above 0, found " + std::to_string(value));
}

void RequirePositiveList(DecodeContext& ctx, const char* key, const std::vector<float>& values) {
  PathScope scope(ctx, key);
  if (values.empty()) ctx.Fail("at least one value");
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] > 0.0f) continue;
    PathScope item(ctx, i);
    ctx.Fail("a number above 0, found " + std::to_string(values[i]));
  }
}

void RequireFraction(DecodeContext& ctx, const char* key, float value) {
  if (value >= 0.0f && value <= 1.0f) return;
  PathScope scope(ctx, key);
  ctx.Fail("a number from 0 to 1, found " + std::to_string(value));
}

// Repeats closer than this would pile thousands of pieces into the street.
constexpr float kShortestRepeat = 1.0f;

void RequireProps(DecodeContext& ctx, const std::vector<StreetProp>& props) {
  PathScope scope(ctx, "props");
  for (size_t i = 0; i < props.size(); ++i) {
    if (props[i].repeat == 0.0f || props[i].repeat >= kShortestRepeat) continue;
    PathScope item(ctx, i);
    PathScope key(ctx, "repeat");
    ctx.Fail("0 (once) or a spacing of at least 1, found " + std::to_string(props[i].repeat));
  }
}

}  // namespace

StreetLayout StreetLayout::FromJson(const Json& doc, const std::string& file) {
  StreetLayout layout;
  DecodeContext ctx(file, nullptr);
  Decode(doc, layout, ctx);
  if (layout.extent.y <= layout.extent.x) {
    PathScope scope(ctx, "extent");
    ctx.Fail("[from, to] with from below to");
  }
  {
    PathScope scope(ctx, "road");
    RequirePositive(ctx, "width", layout.road.width);
    RequirePositive(ctx, "laneLength", layout.road.laneLength);
  }
  {
    PathScope scope(ctx, "buildings");
    RequirePositive(ctx, "depth", layout.buildings.depth);
    RequirePositiveList(ctx, "widths", layout.buildings.widths);
    RequirePositiveList(ctx, "heights", layout.buildings.heights);
    if (layout.buildings.colors.empty()) {
      PathScope colors(ctx, "colors");
      ctx.Fail("at least one colour");
    }
    PathScope windows(ctx, "windows");
    RequirePositive(ctx, "spacingX", layout.buildings.windows.spacingX);
    RequirePositive(ctx, "spacingY", layout.buildings.windows.spacingY);
    RequireFraction(ctx, "glow", layout.buildings.windows.glow);
  }
  {
    PathScope scope(ctx, "lamps");
    RequirePositive(ctx, "spacing", layout.lamps.spacing);
    RequireFraction(ctx, "glow", layout.lamps.glow);
  }
  RequireProps(ctx, layout.props);
  return layout;
}

}  // namespace platform
