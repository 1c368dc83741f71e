/*
 * Turns a parsed street document into a checked StreetLayout, so that the builder's loops over it
 * advance and end within a budget. FromJson decodes the document through the DescribeFields tables
 * at the end, then checks ranges section by section, and then weighs the total number of pieces.
 * The order matters: PieceBound divides by spacings and takes minima of lists that the earlier
 * checks must have found positive and non-empty. PathScope objects nest along the way, so a
 * failure is reported at the key or list index being checked.
 */
#include "platform/render/StreetLayout.h"
#include <nlohmann/json.hpp>

#include "platform/assets/Fields.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The builder walks the street in float steps: far from the origin a step no longer moves the
// position, and many small steps make more boxes than a frame can draw. Values stay inside
// what it can walk, and the count of pieces inside a budget.
constexpr float kMaxDistance = 5000.0f;  // metres from the origin, along the street and across
constexpr float kMaxSize = 1000.0f;      // any width, height, gap or spacing
// A double, like the estimate compared with it, because tiny spacings can push that estimate past
// what an int holds.
constexpr double kMaxPieces = 20000.0;

std::string Shown(float value) { return std::to_string(value); }

// Fails at the current path unless low < value (low <= value when closed) and value <= high.
void RequireHere(DecodeContext& ctx, float value, float low, bool lowOpen, float high) {
  // NaN and infinities fail here whatever the bounds. With lowOpen a value equal to low fails too:
  // 0 is refused as a spacing but accepted as a gap.
  const bool ok = std::isfinite(value) && (lowOpen ? value > low : value >= low) && value <= high;
  if (ok) return;
  ctx.Fail(std::string("a number ") + (lowOpen ? "above " : "from ") + Shown(low) + (lowOpen ? " up to " : " to ") +
           Shown(high) + ", found " + Shown(value));
}

// For values that are divided by or that move a loop forward, where 0 would never get to the end
// of the street.
void RequirePositive(DecodeContext& ctx, const char* key, float value) {
  PathScope scope(ctx, key);
  RequireHere(ctx, value, 0.0f, true, kMaxSize);
}

void RequireSize(DecodeContext& ctx, const char* key, float value) {
  PathScope scope(ctx, key);
  RequireHere(ctx, value, 0.0f, false, kMaxSize);
}

// The builder picks entries by index modulo the list's size, so an empty list would make it divide
// by zero. Each entry is checked under its own index.
void RequirePositiveList(DecodeContext& ctx, const char* key, const std::vector<float>& values) {
  PathScope scope(ctx, key);
  if (values.empty()) ctx.Fail("at least one value");
  for (size_t i = 0; i < values.size(); ++i) {
    PathScope item(ctx, i);
    RequireHere(ctx, values[i], 0.0f, true, kMaxSize);
  }
}

// Reads n floats in a row starting at v, so callers pass the address of a vector's first component
// and n must not exceed its component count.
void RequireVec(DecodeContext& ctx, const char* key, const float* v, size_t n, float low, bool lowOpen, float high) {
  PathScope scope(ctx, key);
  for (size_t i = 0; i < n; ++i) {
    PathScope item(ctx, i);
    RequireHere(ctx, v[i], low, lowOpen, high);
  }
}

void CheckExtent(DecodeContext& ctx, const StreetLayout& layout) {
  RequireVec(ctx, "extent", &layout.extent.x, 2, -kMaxDistance, false, kMaxDistance);
  // Opened only after RequireVec has closed its own "extent" scope, so the key appears once in the
  // path. Equal ends fail as well, which keeps the street's length above zero.
  PathScope scope(ctx, "extent");
  if (layout.extent.y <= layout.extent.x) ctx.Fail("[from, to] with from below to");
}

// NaN fails both comparisons and so ends in the failure below.
void RequireFraction(DecodeContext& ctx, const char* key, float value) {
  if (value >= 0.0f && value <= 1.0f) return;
  PathScope scope(ctx, key);
  ctx.Fail("a number from 0 to 1, found " + std::to_string(value));
}

void CheckBuildings(DecodeContext& ctx, const StreetBuildings& b) {
  PathScope scope(ctx, "buildings");
  RequirePositive(ctx, "depth", b.depth);
  // A gap of 0 sets houses wall to wall; the walk still advances because every width is above 0.
  RequireSize(ctx, "gap", b.gap);
  RequirePositiveList(ctx, "widths", b.widths);
  RequirePositiveList(ctx, "heights", b.heights);
  if (b.colors.empty()) {
    PathScope colors(ctx, "colors");
    ctx.Fail("at least one colour");
  }
  // Stays open to the end of the function, inside "buildings", so the checks below report paths
  // under both keys.
  PathScope windows(ctx, "windows");
  RequireVec(ctx, "size", &b.windows.size.x, 2, 0.0f, true, kMaxSize);
  RequirePositive(ctx, "spacingX", b.windows.spacingX);
  RequirePositive(ctx, "spacingY", b.windows.spacingY);
  RequireFraction(ctx, "glow", b.windows.glow);
}

void CheckProps(DecodeContext& ctx, const std::vector<StreetProp>& props) {
  PathScope scope(ctx, "props");
  for (size_t i = 0; i < props.size(); ++i) {
    PathScope item(ctx, i);
    RequireVec(ctx, "position", &props[i].position.x, 3, -kMaxDistance, false, kMaxDistance);
    RequireVec(ctx, "size", &props[i].size.x, 3, 0.0f, false, kMaxSize);
  }
}

// An upper bound of the builder's pieces: lane marks, buildings with their windows, lamps, props.
double PieceBound(const StreetLayout& L) {
  // Widened before subtracting, so the whole estimate runs in double.
  const double length = static_cast<double>(L.extent.y) - L.extent.x;
  const auto& b = L.buildings;
  const double narrowest = *std::min_element(b.widths.begin(), b.widths.end());
  const double widest = *std::max_element(b.widths.begin(), b.widths.end());
  const double tallest = *std::max_element(b.heights.begin(), b.heights.end());
  const double lanes = length / (static_cast<double>(L.road.laneLength) + L.road.laneGap) + 1.0;
  // The narrowest width gives the most houses: 100 m with a narrowest width of 8 and a gap of 2
  // gives 100 / 10 + 1 = 11, where the builder places 10.
  const double buildings = length / (narrowest + b.gap) + 1.0;
  // Pairs the widest front with the tallest one, even if no house has both. The + 1 covers the
  // single column the builder puts on even the narrowest front.
  const double windows = (widest / b.windows.spacingX + 1.0) * (tallest / b.windows.spacingY + 1.0);
  const double lamps = length / L.lamps.spacing + 1.0;
  double props = 0.0;
  // A prop whose repeat is not above 0 counts once, as the builder's loop adds it before testing
  // the repeat.
  for (const StreetProp& p : L.props) props += p.repeat > 0.0f ? length / p.repeat + 1.0 : 1.0;
  // The 4 are a house's body, roof slab, door and skyline box; the 3 are a lamp's pole, arm and
  // light.
  return lanes + buildings * (4.0 + windows) + 3.0 * lamps + props;
}

// Repeats closer than this would pile thousands of pieces into the street.
constexpr float kShortestRepeat = 1.0f;

// Exactly 0 passes and means a single prop; negative values and those between 0 and 1, such as
// 0.5, fail.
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
  CheckExtent(ctx, layout);
  {
    // The braces end each section's scope before the next one opens, so "pavement" is not reported
    // as lying inside "road".
    PathScope scope(ctx, "road");
    RequirePositive(ctx, "width", layout.road.width);
    RequirePositive(ctx, "laneLength", layout.road.laneLength);
    RequireSize(ctx, "laneGap", layout.road.laneGap);
  }
  {
    PathScope scope(ctx, "pavement");
    RequireSize(ctx, "width", layout.pavement.width);
    RequireSize(ctx, "kerbHeight", layout.pavement.kerbHeight);
    RequireSize(ctx, "kerbWidth", layout.pavement.kerbWidth);
  }
  CheckBuildings(ctx, layout.buildings);
  {
    PathScope scope(ctx, "lamps");
    RequirePositive(ctx, "spacing", layout.lamps.spacing);
    RequireSize(ctx, "height", layout.lamps.height);
    RequireFraction(ctx, "glow", layout.lamps.glow);
  }
  CheckProps(ctx, layout.props);
  // No scope is open here, as the total belongs to no single key. The estimate is capped at 1e15
  // before the cast for the message, since converting a double too large for long long is
  // undefined.
  if (const double pieces = PieceBound(layout); pieces > kMaxPieces) {
    ctx.Fail("a street of at most " + std::to_string(static_cast<int>(kMaxPieces)) +
             " pieces (these sizes and spacings make up to " +
             std::to_string(static_cast<long long>(std::min(pieces, 1e15))) + ")");
  }
  // Runs after the budget check, so a tiny repeat on a long street may be reported as too many
  // pieces instead.
  RequireProps(ctx, layout.props);
  return layout;
}

// The key strings here are repeated by hand in the checks above; rename both together, or errors
// will point at a key the file does not have.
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
      .Field("dark", &StreetWindows::dark)
      .Field("glow", &StreetWindows::glow);
}

// The three lists are required because the builder takes every house's width, height and colour
// from them.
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
      .Field("light", &StreetLamps::light)
      .Field("glow", &StreetLamps::glow);
}

void StreetProp::DescribeFields(Fields<StreetProp>& f) {
  f.Field("shape", &StreetProp::shape)
      .Required("position", &StreetProp::position)
      .Required("size", &StreetProp::size)
      .Field("color", &StreetProp::color)
      .Field("emission", &StreetProp::emission)
      .Field("repeat", &StreetProp::repeat);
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
