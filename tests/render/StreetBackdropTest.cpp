// The street arena from its layout file: the shipped layout builds a street, and bad layouts
// are errors that name the file and the place.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/assets/AssetError.h"
#include "platform/assets/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/StreetBackdrop.h"
#include "support/TestWorld.h"

namespace {

using platform::BackdropPiece;
using platform::Json;

TEST(StreetBackdrop, TheShippedStreetHasRoadBuildingsLitWindowsAndLamps) {
  testsupport::TestWorld world;
  auto* street = world.scene().CreateGameObject("Street")->AddComponent<platform::StreetBackdrop>();
  const auto& pieces = street->pieces();
  const auto& layout = street->street();
  ASSERT_GT(pieces.size(), 100u);
  const auto count = [&](auto pred) { return std::count_if(pieces.begin(), pieces.end(), pred); };
  // Lit windows glow; dark ones do not; both are on the building fronts.
  const float front = -layout.road.width * 0.5f - layout.pavement.kerbWidth - layout.pavement.width;
  const auto lit =
      count([&](const BackdropPiece& p) { return p.emission > 0.5f && std::abs(p.center.x - front) < 0.2f; });
  const auto dark =
      count([&](const BackdropPiece& p) { return p.emission == 0.0f && std::abs(p.center.x - front) < 0.2f; });
  EXPECT_GT(lit, 20);
  EXPECT_GT(dark, 20);
  // Lamps: glowing heads above the pavement, one per spacing along the street.
  const auto lamps =
      count([](const BackdropPiece& p) { return p.shape == platform::MeshShape::Sphere && p.emission > 0.5f; });
  EXPECT_EQ(lamps, static_cast<long>((layout.extent.y - layout.extent.x) / layout.lamps.spacing));
  // Nothing stands on the road where the fighters are (x in the sandbox's -3..3), above the lane marks.
  const auto onRoad =
      count([](const BackdropPiece& p) { return std::abs(p.center.x) < 3.0f && p.center.y - p.size.y * 0.5f > 0.01f; });
  EXPECT_EQ(onRoad, 0);
  // The buildings cover the street's whole length.
  float covered = 0.0f;
  for (const BackdropPiece& p : pieces) {
    if (p.size.x == layout.buildings.depth) covered += p.size.z + layout.buildings.gap;
  }
  EXPECT_GE(covered, layout.extent.y - layout.extent.x);
}

struct BadCase {
  const char* name;
  const char* patch;  // merged into a valid layout
  const char* path;
};

class BadStreet : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadStreet, IsAnErrorNamingTheFileAndThePath) {
  Json doc = Json::parse(R"({"buildings": {"widths": [9, 10], "heights": [10], "colors": ["#ff0000"]}})");
  doc.merge_patch(Json::parse(GetParam().patch));
  try {
    platform::StreetLayout::FromJson(doc, "render/street.json");
    FAIL() << "accepted";
  } catch (const platform::AssetError& e) {
    EXPECT_EQ(e.file, "render/street.json");
    EXPECT_EQ(e.jsonPath, GetParam().path) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadStreet,
    ::testing::Values(
        BadCase{"ZeroWidth", R"({"buildings": {"widths": [9, 0]}})", "$.buildings.widths[1]"},
        BadCase{"NoHeights", R"({"buildings": {"heights": []}})", "$.buildings.heights"},
        BadCase{"NoColours", R"({"buildings": {"colors": []}})", "$.buildings.colors"},
        BadCase{"BadColour", R"({"buildings": {"colors": ["red"]}})", "$.buildings.colors[0]"},
        BadCase{"UnknownField", R"({"trees": 3})", "$.trees"},
        BadCase{"BackwardsExtent", R"({"extent": [50, 10]})", "$.extent"},
        BadCase{"ZeroLampSpacing", R"({"lamps": {"spacing": 0}})", "$.lamps.spacing"},
        BadCase{"UnknownShape", R"({"props": [{"shape": "Cone", "position": [0,0,0], "size": [1,1,1]}]})",
                "$.props[0].shape"},
        BadCase{"PropWithoutSize", R"({"props": [{"position": [0,0,0]}]})", "$.props[0].size"},
        // The builder's float steps would never move the position this far out.
        BadCase{"HugelyNegativeExtent", R"({"extent": [-1e30, 10]})", "$.extent[0]"},
        BadCase{"LaneGapCancellingTheLane", R"({"road": {"laneLength": 2, "laneGap": -2}})", "$.road.laneGap"},
        BadCase{"NegativeBuildingGap", R"({"buildings": {"gap": -9}})", "$.buildings.gap"},
        // Finite steps, but more boxes than any frame can draw.
        BadCase{"HairlineLaneMarks", R"({"road": {"laneLength": 0.0001, "laneGap": 0}})", "$"},
        BadCase{"WindowsEveryMillimetre", R"({"buildings": {"windows": {"spacingY": 0.001}}})", "$"},
        BadCase{"PropFarAway", R"({"props": [{"position": [0,0,1e20], "size": [1,1,1]}]})", "$.props[0].position[2]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreetBackdrop, AMissingLayoutFileIsAnErrorNamingIt) {
  testsupport::TestWorld world;
  platform::GameObject* o = world.scene().CreateGameObject("Street");
  o->SetActive(false);
  auto* street = o->AddComponent<platform::StreetBackdrop>();
  street->layout = "render/nowhere.json";
  try {
    o->SetActive(true);
    FAIL() << "accepted";
  } catch (const platform::AssetError& e) {
    EXPECT_EQ(e.file, "render/nowhere.json");
  }
}

}  // namespace
