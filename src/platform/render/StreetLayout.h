#pragma once
// The street arena's backdrop as designer data (assets/render/street.json): the street runs
// along z; the camera looks at it from +x; the road lies around x = 0 and the pavement and the
// building fronts are behind it (towards -x).
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Color.h"
#include "platform/render/MeshShape.h"
#include "platform/render/SceneLighting.h"

namespace platform {

struct StreetRoad {
  float width = 10.0f;  // along x, centred on x = 0
  Color color{0.22f, 0.21f, 0.25f, 1.0f};
  Color laneColor{0.92f, 0.88f, 0.75f, 1.0f};
  float laneLength = 2.0f;
  float laneGap = 2.5f;
  static void DescribeFields(Fields<StreetRoad>& f);
};

struct StreetPavement {
  float width = 4.0f;
  float kerbHeight = 0.18f;
  float kerbWidth = 0.35f;
  Color color{0.55f, 0.5f, 0.5f, 1.0f};
  Color kerbColor{0.72f, 0.7f, 0.68f, 1.0f};
  static void DescribeFields(Fields<StreetPavement>& f);
};

struct StreetWindows {
  Vec2 size{1.1f, 1.5f};
  float spacingX = 2.4f;  // along the street
  float spacingY = 3.0f;  // between floors
  float litChance = 0.55f;
  Color lit{1.0f, 0.82f, 0.45f, 1.0f};
  Color dark{0.16f, 0.16f, 0.24f, 1.0f};
  float glow = 0.9f;  // how much a lit window shines through fog and shade (0..1)
  static void DescribeFields(Fields<StreetWindows>& f);
};

struct StreetBuildings {
  float depth = 8.0f;
  float gap = 0.5f;
  std::vector<float> widths{9.0f, 12.0f, 8.0f, 11.0f};
  std::vector<float> heights{10.0f, 15.0f, 12.0f, 19.0f, 9.0f};
  std::vector<Color> colors{{0.62f, 0.32f, 0.24f, 1}, {0.45f, 0.4f, 0.5f, 1}, {0.7f, 0.55f, 0.35f, 1}};
  StreetWindows windows;
  static void DescribeFields(Fields<StreetBuildings>& f);
};

struct StreetLamps {
  float spacing = 14.0f;
  float height = 5.0f;
  Color pole{0.18f, 0.18f, 0.22f, 1.0f};
  Color light{1.0f, 0.94f, 0.7f, 1.0f};
  float glow = 1.0f;  // how much the lamp heads shine (0..1): 1 after dark, 0 by day
  static void DescribeFields(Fields<StreetLamps>& f);
};

// A fixed prop (a parked block, a skip, a hydrant, a market stall), placed in world units.
struct StreetProp {
  MeshShape shape = MeshShape::Box;
  Vec3 position{0.0f};  // centre of its base
  Vec3 size{1.0f};
  Color color = Color::White();
  float emission = 0.0f;
  // 0: the prop stands once. Else it stands again every `repeat` units further along z, up
  // to the street's end: a row of stalls or bollards from one entry.
  float repeat = 0.0f;
  static void DescribeFields(Fields<StreetProp>& f);
};

struct StreetLayout {
  Vec2 extent{-30.0f, 120.0f};  // z range the street is built over
  SceneLighting lighting;
  StreetRoad road;
  StreetPavement pavement;
  StreetBuildings buildings;
  StreetLamps lamps;
  std::vector<StreetProp> props;
  static void DescribeFields(Fields<StreetLayout>& f);

  // Reads and checks a layout; throws AssetError naming the file and the JSON path.
  static StreetLayout FromJson(const Json& doc, const std::string& file);
};

}  // namespace platform
