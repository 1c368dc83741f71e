// The street arena from its layout file: the shipped layout builds a street, and bad layouts
// are errors that name the file and the place.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/assets/AssetError.h"
#include "platform/assets/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/StreetBackdrop.h"
#include "support/TestWorld.h"

namespace {

using platform::BackdropPiece;
using platform::Json;

// Adding the component to an active object loads the layout at once, so the pieces can be read on
// the next line. The house front, the lamp count and the street's length are worked out from that
// same layout, not written here as numbers.
TEST(StreetBackdrop, TheShippedStreetHasRoadBuildingsLitWindowsAndLamps) {
  testsupport::TestWorld world;
  auto* street = world.scene().CreateGameObject("Street")->AddComponent<platform::StreetBackdrop>();
  const auto& pieces = street->pieces();
  const auto& layout = street->street();
  ASSERT_GT(pieces.size(), 100u);
  const auto count = [&](auto pred) { return std::count_if(pieces.begin(), pieces.end(), pred); };
  // Lit windows glow; dark ones do not; both are on the building fronts.
  const float front = -layout.road.width * 0.5f - layout.pavement.kerbWidth - layout.pavement.width;
  // The front is the road's half width, the kerb and the pavement added up towards -x. Panes are
  // thin and sit on the wall, so a centre within 0.2 of that plane picks them out.
  const auto lit =
      count([&](const BackdropPiece& p) { return p.emission > 0.5f && std::abs(p.center.x - front) < 0.2f; });
  // Takes an emission of exactly 0, so a piece glowing faintly, between 0 and 0.5, counts as
  // neither lit nor dark.
  const auto dark =
      count([&](const BackdropPiece& p) { return p.emission == 0.0f && std::abs(p.center.x - front) < 0.2f; });
  EXPECT_GT(lit, 20);
  EXPECT_GT(dark, 20);
  // Lamps: glowing heads above the pavement, one per spacing along the street.
  const auto lamps =
      count([](const BackdropPiece& p) { return p.shape == platform::MeshShape::Sphere && p.emission > 0.5f; });
  // The cast drops the fraction: a street 100 long with lamps every 30 must have 3.
  EXPECT_EQ(lamps, static_cast<long>((layout.extent.y - layout.extent.x) / layout.lamps.spacing));
  // Nothing stands on the road where the fighters are (x in the sandbox's -3..3), above the lane marks.
  const auto onRoad =
      count([](const BackdropPiece& p) { return std::abs(p.center.x) < 3.0f && p.center.y - p.size.y * 0.5f > 0.01f; });
  EXPECT_EQ(onRoad, 0);
  // The buildings cover the street's whole length.
  float covered = 0.0f;
  for (const BackdropPiece& p : pieces) {
    // A building is known by its depth alone, compared exactly, so the builder must pass that
    // value on unrounded. Each adds its length and one gap: 9 and 10 long with a gap of 1 make 21.
    if (p.size.x == layout.buildings.depth) covered += p.size.z + layout.buildings.gap;
  }
  EXPECT_GE(covered, layout.extent.y - layout.extent.x);
}

struct BadCase {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* patch;  // merged into a valid layout
  // Where the error must point. A bare "$" stands for the layout as a whole, when it is the number
  // of boxes that is too high and not one field that is wrong.
  const char* path;
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadStreet : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadStreet, IsAnErrorNamingTheFileAndThePath) {
  Json doc = Json::parse(R"({"buildings": {"widths": [9, 10], "heights": [10], "colors": ["#ff0000"]}})");
  // A merge patch joins objects key by key but replaces arrays whole: ZeroWidth turns the widths
  // into [9, 0] and keeps the heights and colours, so the error must be at index 1.
  doc.merge_patch(Json::parse(GetParam().patch));
  try {
    platform::StreetLayout::FromJson(doc, "render/street.json");
    // FAIL returns from the test and throws no AssetError, so the handler below can't swallow it.
    FAIL() << "accepted";
  } catch (const platform::AssetError& e) {
    EXPECT_EQ(e.file, "render/street.json");
    EXPECT_EQ(e.jsonPath, GetParam().path) << e.what();
  }
}

// Each patch spoils one thing. Some values are bad only together: a laneLength of 2 and a laneGap
// of -2 give a step of 0, which would never get along the street. A step of 0.0001 does move, but
// asks for 10000 marks per unit of length.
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
        BadCase{"PropFarAway", R"({"props": [{"position": [0,0,1e20], "size": [1,1,1]}]})", "$.props[0].position[2]"},
        BadCase{"PropRepeatTooTight", R"({"props": [{"position": [0,0,0], "size": [1,1,1], "repeat": 0.2}]})",
                "$.props[0].repeat"},
        BadCase{"LampGlowAboveOne", R"({"lamps": {"glow": 1.5}})", "$.lamps.glow"},
        BadCase{"NegativeWindowGlow", R"({"buildings": {"windows": {"glow": -0.1}}})", "$.buildings.windows.glow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreetBackdrop, AMissingLayoutFileIsAnErrorNamingIt) {
  testsupport::TestWorld world;
  platform::GameObject* o = world.scene().CreateGameObject("Street");
  // Inactive while the component is added, so that nothing is loaded before the path is set below.
  // SetActive(true) then starts the load, and the error comes out of that call.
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

namespace {

// The streets a level can name: each must read as its own time of day and place.
struct StreetCase {
  const char* name;
  const char* templatePath;
};

void PrintTo(const StreetCase& c, std::ostream* os) { *os << c.templatePath; }

class ShippedStreet : public ::testing::TestWithParam<StreetCase> {};

// Builds the template in the world's scene and hands back its street, or null if the template's
// object has none, which the caller must check.
platform::StreetBackdrop* Instantiate(testsupport::TestWorld& world, const char* path) {
  platform::Resources& r = world.engine().resources();
  return r.Instantiate(r.LoadTemplate(path), world.scene())->GetComponent<platform::StreetBackdrop>();
}

}  // namespace

TEST_P(ShippedStreet, BuildsAFullStreetThatLooksUnlikeTheOthers) {
  testsupport::TestWorld world;
  platform::StreetBackdrop* street = Instantiate(world, GetParam().templatePath);
  ASSERT_NE(street, nullptr);
  const auto& pieces = street->pieces();
  EXPECT_GT(pieces.size(), 100u);
  const auto onRoad = std::count_if(pieces.begin(), pieces.end(), [](const BackdropPiece& p) {
    return std::abs(p.center.x) < 3.0f && p.center.y - p.size.y * 0.5f > 0.01f;
  });
  EXPECT_EQ(onRoad, 0) << "nothing stands where the fighters are";
  // Repeats the paths of the suite below: a new street must be added to both lists, or the others
  // are not compared with it. The names stay empty as only the paths are used.
  for (const StreetCase& other : {StreetCase{"", "Arena/Street"}, StreetCase{"", "Arena/StreetNight"},
                                  StreetCase{"", "Arena/StreetDawn"}, StreetCase{"", "Arena/StreetMarket"}}) {
    // Compared as strings, since == on two char pointers would compare addresses. Without this
    // skip the street would be compared with itself and fail.
    if (std::string(other.templatePath) == GetParam().templatePath) continue;
    const platform::StreetBackdrop* o = Instantiate(world, other.templatePath);
    // Both the sky and the house colours must differ; sharing either one with another street is a
    // failure.
    EXPECT_NE(o->street().lighting.skyTop, street->street().lighting.skyTop) << other.templatePath;
    EXPECT_NE(o->street().buildings.colors, street->street().buildings.colors) << other.templatePath;
  }
}

INSTANTIATE_TEST_SUITE_P(Variations, ShippedStreet,
                         ::testing::Values(StreetCase{"Dusk", "Arena/Street"}, StreetCase{"Night", "Arena/StreetNight"},
                                           StreetCase{"Dawn", "Arena/StreetDawn"},
                                           StreetCase{"Market", "Arena/StreetMarket"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreetBackdrop, ARepeatedPropStandsAlongTheWholeStreet) {
  Json doc = Json::parse(R"({"extent": [0, 100], "buildings": {"widths": [9], "heights": [10], "colors": ["#ff0000"]},
                             "props": [{"position": [-7, 0, 10], "size": [1, 2, 3], "color": "#00ff00", "repeat": 25}]})");
  // Goes straight from the JSON to the pieces, with no scene or component needed.
  const auto pieces = platform::StreetBuilder::Pieces(platform::StreetLayout::FromJson(doc, "render/test.json"));
  std::vector<float> at;
  for (const BackdropPiece& p : pieces) {
    // The prop is the only thing given pure green, and the channels 00 and ff become exactly 0 and
    // 1, so an exact comparison finds it.
    if (p.color == platform::Color{0, 1, 0, 1}) at.push_back(p.center.z);
  }
  // From its own z of 10 in steps of 25; the next, 110, would lie past the extent's end at 100.
  // The comparison also fixes the order in which the copies are built.
  EXPECT_EQ(at, (std::vector<float>{10, 35, 60, 85}));
}
