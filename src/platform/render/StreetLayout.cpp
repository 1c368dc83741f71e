#include "platform/render/StreetLayout.h"
#include <nlohmann/json.hpp>

#include "platform/assets/Fields.h"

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
  }
  {
    PathScope scope(ctx, "lamps");
    RequirePositive(ctx, "spacing", layout.lamps.spacing);
  }
  return layout;
}

void StreetRoad::DescribeFields(Fields<StreetRoad>& f) {
  f.Field("width", &StreetRoad::width)
      .Field("color", &StreetRoad::color)
      .Field("laneColor", &StreetRoad::laneColor)
      .Field("laneLength", &StreetRoad::laneLength)
      .Field("laneGap", &StreetRoad::laneGap);
}

void StreetPavement::DescribeFields(Fields<StreetPavement>& f) {
  f.Field("width", &StreetPavement::width)
      .Field("kerbHeight", &StreetPavement::kerbHeight)
      .Field("kerbWidth", &StreetPavement::kerbWidth)
      .Field("color", &StreetPavement::color)
      .Field("kerbColor", &StreetPavement::kerbColor);
}

void StreetWindows::DescribeFields(Fields<StreetWindows>& f) {
  f.Field("size", &StreetWindows::size)
      .Field("spacingX", &StreetWindows::spacingX)
      .Field("spacingY", &StreetWindows::spacingY)
      .Field("litChance", &StreetWindows::litChance)
      .Field("lit", &StreetWindows::lit)
      .Field("dark", &StreetWindows::dark);
}

void StreetBuildings::DescribeFields(Fields<StreetBuildings>& f) {
  f.Field("depth", &StreetBuildings::depth)
      .Field("gap", &StreetBuildings::gap)
      .Required("widths", &StreetBuildings::widths)
      .Required("heights", &StreetBuildings::heights)
      .Required("colors", &StreetBuildings::colors)
      .Field("windows", &StreetBuildings::windows);
}

void StreetLamps::DescribeFields(Fields<StreetLamps>& f) {
  f.Field("spacing", &StreetLamps::spacing)
      .Field("height", &StreetLamps::height)
      .Field("pole", &StreetLamps::pole)
      .Field("light", &StreetLamps::light);
}

void StreetProp::DescribeFields(Fields<StreetProp>& f) {
  f.Field("shape", &StreetProp::shape)
      .Required("position", &StreetProp::position)
      .Required("size", &StreetProp::size)
      .Field("color", &StreetProp::color)
      .Field("emission", &StreetProp::emission);
}

void StreetLayout::DescribeFields(Fields<StreetLayout>& f) {
  f.Field("extent", &StreetLayout::extent)
      .Field("lighting", &StreetLayout::lighting)
      .Field("road", &StreetLayout::road)
      .Field("pavement", &StreetLayout::pavement)
      .Required("buildings", &StreetLayout::buildings)
      .Field("lamps", &StreetLayout::lamps)
      .Field("props", &StreetLayout::props);
}

}  // namespace platform
