// The street baked in chunks: every piece drawn once, each chunk's box holds its triangles,
// a side view needs only the chunks near it, and the outline pass keeps what can show an edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/Frustum.h"
#include "platform/render/StreetBackdrop.h"
#include "support/TestWorld.h"

namespace {

using platform::StreetBuilder;

// Whether a point lies strictly inside one of the boxes among `pieces`.
bool InsideABox(const std::vector<platform::BackdropPiece>& pieces, const platform::Vec3& q) {
  return std::any_of(pieces.begin(), pieces.end(), [&](const platform::BackdropPiece& p) {
    const platform::Vec3 lo = p.center - p.size * 0.5f, hi = p.center + p.size * 0.5f;
    return p.shape == platform::MeshShape::Box && glm::all(glm::greaterThan(q, lo)) && glm::all(glm::lessThan(q, hi));
  });
}

// Whether a box's face, by a grid of points a millimetre in front of it and in from its edges,
// lies under other boxes all over: nothing outside can see it then.
bool FaceUnderBoxes(const std::vector<platform::BackdropPiece>& pieces, const platform::BackdropPiece& box, int axis,
                    float side) {
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      platform::Vec3 q = box.center;
      q[axis] += side * (box.size[axis] * 0.5f + 1e-3f);
      q[u] += (box.size[u] - 2e-3f) * (0.25f * static_cast<float>(i) - 0.5f);
      q[v] += (box.size[v] - 2e-3f) * (0.25f * static_cast<float>(j) - 0.5f);
      if (!InsideABox(pieces, q)) return false;
    }
  }
  return true;
}
using platform::StreetChunk;
using platform::Vec3;

class StreetChunks : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* street = world.scene().CreateGameObject("Street")->AddComponent<platform::StreetBackdrop>();
    pieces = street->pieces();
    baked = StreetBuilder::Bake(pieces);
  }
  Vec3 NormalOf(int firstIndex) const {
    const auto& m = baked.mesh;
    Vec3 n(0.0f);
    for (int k = 0; k < 3; ++k) n += m.vertices[m.indices[static_cast<size_t>(firstIndex + k)]].normal;
    return glm::normalize(n);
  }
  testsupport::TestWorld world;
  std::vector<platform::BackdropPiece> pieces;
  platform::BakedStreet baked;
};

TEST_F(StreetChunks, EveryTriangleIsShadedOnceAndLiesInItsChunksBox) {
  ASSERT_GT(baked.chunks.size(), 4u);
  std::vector<int> shaded(baked.mesh.indices.size(), 0);
  int total = 0;
  for (const StreetChunk& c : baked.chunks) {
    for (const platform::IndexRange& r : {c.round, c.fronts, c.sides, c.tops}) {
      for (int i = r.first; i < r.first + r.count; ++i) {
        ++shaded[static_cast<size_t>(i)];
        const Vec3 p = baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i)]].position;
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, c.boundsMin)) && glm::all(glm::lessThanEqual(p, c.boundsMax)));
      }
      total += r.count;
    }
  }
  // The shaded ranges tile the front of the index buffer; the outline ranges follow them.
  for (int i = 0; i < total; ++i) ASSERT_EQ(shaded[static_cast<size_t>(i)], 1) << "index " << i;
  for (const StreetChunk& c : baked.chunks) EXPECT_GE(c.ink.first, total);
  // Each piece's solid is there: as many vertices as the pieces bring.
  EXPECT_GT(total, static_cast<int>(pieces.size()) * 30);
}

TEST_F(StreetChunks, TheBoxesShareHoldsEveryBoxAndOnlyFlatFacesWithTheTopsLast) {
  // The boxes are lit per vertex: a triangle whose corners disagree on the normal would lose
  // its toon bands there. Their tops are shaded without the rim light, their sides with it,
  // their fronts with it only where the view may see them at a grazing angle.
  int boxTriangles = 0, roundTriangles = 0, topTriangles = 0, frontTriangles = 0;
  for (const StreetChunk& c : baked.chunks) {
    roundTriangles += c.round.count / 3;
    for (const int part : {0, 1, 2}) {
      const platform::IndexRange& r = part == 0 ? c.fronts : (part == 1 ? c.sides : c.tops);
      for (int i = r.first; i < r.first + r.count; i += 3) {
        const auto& m = baked.mesh;
        const Vec3 n = m.vertices[m.indices[static_cast<size_t>(i)]].normal;
        for (int k = 1; k < 3; ++k) {
          ASSERT_EQ(m.vertices[m.indices[static_cast<size_t>(i + k)]].normal, n) << "triangle at index " << i;
        }
        ASSERT_EQ(part == 2, n.y >= StreetBuilder::kRimlessUp) << "triangle at index " << i;
        ASSERT_EQ(part == 0, n.x >= StreetBuilder::kFrontOn) << "triangle at index " << i;
        ++boxTriangles;
        topTriangles += part == 2 ? 1 : 0;
        frontTriangles += part == 0 ? 1 : 0;
      }
    }
  }
  // Each box brings two triangles for each of its faces but those lying under other boxes; the
  // ground's long pieces are shaded in cuts along the street, a quad a cut for each face along it.
  long boxes = 0, shownWholeFaces = 0, shownFaces = 0, shownTops = 0, shownFronts = 0;
  for (const platform::BackdropPiece& p : pieces) {
    if (p.shape != platform::MeshShape::Box) continue;
    ++boxes;
    const long cuts =
        p.ground && p.size.z > StreetBuilder::kChunkLength ? std::lround(p.size.z / StreetBuilder::kGroundCut) : 1;
    for (int axis = 0; axis < 3; ++axis) {
      for (const float side : {-1.0f, 1.0f}) {
        if (FaceUnderBoxes(pieces, p, axis, side)) continue;
        const long quads = axis == 2 ? 1 : cuts;
        ++shownWholeFaces;
        shownFaces += quads;
        shownTops += axis == 1 && side > 0.0f ? quads : 0;
        shownFronts += axis == 0 && side > 0.0f ? quads : 0;
      }
    }
  }
  ASSERT_LT(boxes, static_cast<long>(pieces.size())) << "the street has lamps and cars";
  EXPECT_LT(shownWholeFaces, boxes * 6) << "the kerbs' sides lie against the pavements";
  EXPECT_EQ(boxTriangles, shownFaces * 2);
  EXPECT_EQ(topTriangles, shownTops * 2);
  EXPECT_EQ(frontTriangles, shownFronts * 2);
  EXPECT_GT(roundTriangles, 0);
}

TEST_F(StreetChunks, EachPartOfAChunkFollowsTheSamePartOfTheChunkBefore) {
  // So that chunks in view one after another draw each part in a single call.
  for (size_t k = 1; k < baked.chunks.size(); ++k) {
    const StreetChunk &a = baked.chunks[k - 1], &b = baked.chunks[k];
    EXPECT_EQ(b.round.first, a.round.first + a.round.count) << "chunk " << k;
    EXPECT_EQ(b.fronts.first, a.fronts.first + a.fronts.count) << "chunk " << k;
    EXPECT_EQ(b.sides.first, a.sides.first + a.sides.count) << "chunk " << k;
    EXPECT_EQ(b.tops.first, a.tops.first + a.tops.count) << "chunk " << k;
    EXPECT_EQ(b.ink.first, a.ink.first + a.ink.count) << "chunk " << k;
  }
}

TEST_F(StreetChunks, TheGroundsTopsComeInShortCutsThatMeetCornerToCorner) {
  // The tops lying on the ground's pieces: the road, the kerbs, the pavements.
  const auto onGroundTop = [&](const Vec3& q) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const platform::BackdropPiece& p) {
      const Vec3 lo = p.center - p.size * 0.5f, hi = p.center + p.size * 0.5f;
      return p.ground && std::abs(q.y - hi.y) < 1e-4f && q.x >= lo.x - 1e-4f && q.x <= hi.x + 1e-4f &&
             q.z >= lo.z - 1e-4f && q.z <= hi.z + 1e-4f;
    });
  };
  std::vector<std::array<Vec3, 3>> tops;
  for (const StreetChunk& c : baked.chunks) {
    for (int i = c.tops.first; i < c.tops.first + c.tops.count; i += 3) {
      std::array<Vec3, 3> t;
      for (int k = 0; k < 3; ++k) {
        t[static_cast<size_t>(k)] = baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i + k)]].position;
      }
      if (!std::all_of(t.begin(), t.end(), onGroundTop)) continue;
      const float lo = std::min({t[0].z, t[1].z, t[2].z}), hi = std::max({t[0].z, t[1].z, t[2].z});
      EXPECT_LE(hi - lo, StreetBuilder::kGroundCut * 1.5f) << "a ground top at z " << lo;
      tops.push_back(t);
    }
  }
  ASSERT_GT(tops.size(), 100u);
  // No corner may lie on the middle of another triangle's edge: the rasterizer would leave a
  // hairline crack along it.
  for (const auto& t : tops) {
    for (int e = 0; e < 3; ++e) {
      const Vec3 a = t[static_cast<size_t>(e)], b = t[static_cast<size_t>((e + 1) % 3)];
      for (const auto& u : tops) {
        for (const Vec3& q : u) {
          // Neighbours' corners may differ in the last bit, as their pieces round them each
          // their own way: that is the same corner.
          if (glm::length(q - a) < 1e-4f || glm::length(q - b) < 1e-4f) continue;
          const float along = glm::dot(q - a, b - a) / glm::dot(b - a, b - a);
          if (along <= 0.0f || along >= 1.0f) continue;
          ASSERT_GT(glm::length(a + (b - a) * along - q), 1e-3f)
              << "a corner at z " << q.z << ", x " << q.x << " on an edge from z " << a.z << " to " << b.z;
        }
      }
    }
  }
}

TEST_F(StreetChunks, TheSideViewDrawsOnlyTheChunksNearIt) {
  // The follow camera's view: 13 m in front of the street, looking across it.
  const platform::Mat4 view = glm::lookAt(Vec3(13.0f, 3.5f, 0.0f), Vec3(0.0f, 2.0f, 0.0f), Vec3(0, 1, 0));
  const platform::Frustum frustum(glm::perspective(glm::radians(40.0f), 16.0f / 9.0f, 0.3f, 1000.0f) * view);
  size_t seen = 0;
  for (const StreetChunk& c : baked.chunks) seen += frustum.Intersects(c.boundsMin, c.boundsMax) ? 1 : 0;
  EXPECT_GE(seen, 2u);
  EXPECT_LE(seen * 2, baked.chunks.size());
}

TEST_F(StreetChunks, TheOutlinePassSkipsFacesTurnedToTheStreetOnly) {
  int backFaces = 0, sideFaces = 0;
  for (const StreetChunk& c : baked.chunks) {
    for (int i = c.ink.first; i < c.ink.first + c.ink.count; i += 3) {
      const Vec3 n = NormalOf(i);
      ASSERT_LE(n.x, 0.8f) << "a face the side view always sees from the front";
      backFaces += n.x < -0.8f ? 1 : 0;
      sideFaces += std::abs(n.z) > 0.8f ? 1 : 0;
    }
  }
  // Faces turned away (their pushed-out hull peeks past the buildings' edges) and the side
  // faces stay.
  EXPECT_GT(backFaces, 100);
  EXPECT_GT(sideFaces, 100);
}

TEST_F(StreetChunks, TheGroundsUndersideDrawsNoOutlineAndAHousesBottomDoes) {
  // The camera stands above the road and the pavements; the houses stand on the pavement's
  // level with nothing under them, seen into between two houses.
  int groundUndersides = 0, houseBottoms = 0;
  for (const StreetChunk& c : baked.chunks) {
    for (int i = c.ink.first; i < c.ink.first + c.ink.count; i += 3) {
      const auto& v = baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i)]];
      if (v.normal.y > -0.8f) continue;
      groundUndersides += v.position.y < -0.15f ? 1 : 0;
      houseBottoms += std::abs(v.position.y - 0.08f) < 0.01f ? 1 : 0;
    }
  }
  EXPECT_EQ(groundUndersides, 0);
  EXPECT_GT(houseBottoms, 0);
}

}  // namespace

// The -x face of one box, as the outline pass draws it: its area, and whether it covers a
// point of the face (y, z).
struct BackInk {
  float area = 0.0f;
  std::vector<std::array<glm::vec2, 3>> triangles;
  bool Covers(glm::vec2 p) const {
    for (const auto& t : triangles) {
      const auto side = [&](int i) {
        const glm::vec2 a = t[static_cast<size_t>(i)], b = t[static_cast<size_t>((i + 1) % 3)];
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      };
      const float s0 = side(0), s1 = side(1), s2 = side(2);
      if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
  }
};

BackInk BackInkOf(const Vec3& size) {
  platform::BackdropPiece piece;
  piece.center = {-10.0f, size.y * 0.5f, 0.0f};
  piece.size = size;
  const platform::BakedStreet baked = StreetBuilder::Bake({piece});
  BackInk ink;
  for (const StreetChunk& c : baked.chunks) {
    for (int i = c.ink.first; i < c.ink.first + c.ink.count; i += 3) {
      std::array<Vec3, 3> p;
      for (int k = 0; k < 3; ++k) {
        p[static_cast<size_t>(k)] = baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i + k)]].position;
      }
      if (baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i)]].normal.x > -0.8f) continue;
      ink.area += 0.5f * glm::length(glm::cross(p[1] - p[0], p[2] - p[0]));
      ink.triangles.push_back({glm::vec2(p[0].y, p[0].z), glm::vec2(p[1].y, p[1].z), glm::vec2(p[2].y, p[2].z)});
    }
  }
  return ink;
}

TEST(StreetInk, ALargeFaceKeepsARimAlongItsEdgesAndNotItsMiddle) {
  // A house: its back is 12 m high and 10 m wide.
  const BackInk house = BackInkOf({8.0f, 12.0f, 10.0f});
  EXPECT_LT(house.area, 0.5f * 120.0f);
  EXPECT_FALSE(house.Covers({6.0f, 0.0f})) << "the middle of the back";
  for (const glm::vec2 nearEdge : {glm::vec2(0.2f, 0.0f), glm::vec2(11.8f, 3.0f), glm::vec2(6.0f, 4.8f),
                                   glm::vec2(6.0f, -4.8f), glm::vec2(0.1f, -4.9f)}) {
    EXPECT_TRUE(house.Covers(nearEdge)) << nearEdge.x << ", " << nearEdge.y;
  }
}

TEST(StreetInk, ASmallFaceIsKeptWhole) {
  // A window pane: 1.4 m by 1 m.
  const BackInk window = BackInkOf({0.08f, 1.4f, 1.0f});
  EXPECT_NEAR(window.area, 1.4f, 1e-4f);
  EXPECT_TRUE(window.Covers({0.7f, 0.0f}));
}

// The outline faces of a bake whose normal is turned away from the street (-x), by piece.
int TurnedAwayInkTriangles(const platform::BakedStreet& baked, float x0, float x1) {
  int n = 0;
  for (const StreetChunk& c : baked.chunks) {
    for (int i = c.ink.first; i < c.ink.first + c.ink.count; i += 3) {
      const auto& v = baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i)]];
      n += v.normal.x < -0.8f && v.position.x > x0 && v.position.x < x1 ? 1 : 0;
    }
  }
  return n;
}

// The area of those outline faces, as baked: the widest the outline pass ever draws them.
float TurnedAwayInkArea(const platform::BakedStreet& baked, float x0, float x1) {
  float area = 0.0f;
  const auto at = [&](int i) { return baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i)]]; };
  for (const StreetChunk& c : baked.chunks) {
    for (int i = c.ink.first; i < c.ink.first + c.ink.count; i += 3) {
      if (at(i).normal.x > -0.8f || at(i).position.x < x0 || at(i).position.x > x1) continue;
      area += 0.5f * glm::length(glm::cross(at(i + 1).position - at(i).position, at(i + 2).position - at(i).position));
    }
  }
  return area;
}

TEST(StreetInk, AWindowsBackSinksIntoTheWallAndDrawsNoOutline) {
  // A house whose front is at x = -10, and a window pane on it.
  platform::BackdropPiece house, window;
  house.center = {-14.0f, 6.0f, 0.0f};
  house.size = {8.0f, 12.0f, 10.0f};
  window.center = {-9.96f, 4.0f, 1.0f};
  window.size = {0.08f, 1.4f, 1.0f};
  const platform::BakedStreet both = StreetBuilder::Bake({house, window});
  EXPECT_EQ(TurnedAwayInkTriangles(both, -10.5f, -9.5f), 0) << "the window's back";
  EXPECT_GT(TurnedAwayInkTriangles(both, -18.5f, -17.5f), 0) << "the house's back";
  // Standing free, or standing out past the wall's edge, the window's back shows.
  EXPECT_EQ(TurnedAwayInkTriangles(StreetBuilder::Bake({window}), -10.5f, -9.5f), 2);
  window.center.z = 4.8f;
  EXPECT_EQ(TurnedAwayInkTriangles(StreetBuilder::Bake({house, window}), -10.5f, -9.5f), 2);
}

TEST(StreetInk, OnlyTheGroundLosesItsUndersideHoweverLongAPieceRuns) {
  // A house wider than a chunk, and a stretch of pavement as long.
  platform::BackdropPiece house;
  house.center = {-14.0f, 6.08f, 0.0f};
  house.size = {8.0f, 12.0f, 13.0f};
  const auto downward = [](const platform::BakedStreet& baked) {
    int n = 0;
    for (const StreetChunk& c : baked.chunks) {
      for (int i = c.ink.first; i < c.ink.first + c.ink.count; i += 3) {
        n += baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i)]].normal.y < -0.8f ? 1 : 0;
      }
    }
    return n;
  };
  EXPECT_GT(downward(StreetBuilder::Bake({house})), 0);
  platform::BackdropPiece pavement = house;
  pavement.ground = true;
  EXPECT_EQ(downward(StreetBuilder::Bake({pavement})), 0);
}

TEST(StreetInk, ASidePressedAgainstAnEquallyHighNeighbourDrawsNoOutline) {
  // A kerb and, nearer the camera (+x), the pavement, both 0.38 m high: the pavement's side
  // pressed against the kerb draws no outline; the kerb's side turned to the road does.
  platform::BackdropPiece kerb, pavement;
  kerb.center = {5.175f, -0.01f, 0.0f};
  kerb.size = {0.35f, 0.38f, 6.0f};
  pavement.center = {7.35f, -0.01f, 0.0f};
  pavement.size = {4.0f, 0.38f, 6.0f};
  const platform::BakedStreet baked = StreetBuilder::Bake({kerb, pavement});
  EXPECT_EQ(TurnedAwayInkTriangles(baked, 5.2f, 5.5f), 0) << "the pavement's side against the kerb";
  // Long and narrow, it is all rim.
  EXPECT_NEAR(TurnedAwayInkArea(baked, 4.8f, 5.1f), 0.38f * 6.0f, 1e-3f) << "the kerb's side to the road";
}

// Boxes pressed against or sunk into each other, and what the shaded pass keeps of them.
struct PressedCase {
  const char* name;
  std::vector<platform::BackdropPiece> boxes;
  float shadedArea;  // of the faces nothing covers
};

void PrintTo(const PressedCase& c, std::ostream* os) { *os << c.name; }

platform::BackdropPiece BoxAt(Vec3 lo, Vec3 hi) {
  platform::BackdropPiece p;
  p.center = (lo + hi) * 0.5f;
  p.size = hi - lo;
  return p;
}

platform::BackdropPiece GroundAt(Vec3 lo, Vec3 hi) {
  platform::BackdropPiece p = BoxAt(lo, hi);
  p.ground = true;
  return p;
}

float Area(const Vec3& size) { return 2.0f * (size.x * size.y + size.y * size.z + size.z * size.x); }

class StreetPressedFaces : public ::testing::TestWithParam<PressedCase> {};

TEST_P(StreetPressedFaces, ShadeOnlyWhatNoOtherBoxCovers) {
  const PressedCase& c = GetParam();
  const platform::BakedStreet baked = StreetBuilder::Bake(c.boxes);
  float area = 0.0f;
  for (const StreetChunk& chunk : baked.chunks) {
    for (const platform::IndexRange& r : {chunk.round, chunk.fronts, chunk.sides, chunk.tops}) {
      for (int i = r.first; i < r.first + r.count; i += 3) {
        std::array<Vec3, 3> p;
        for (int k = 0; k < 3; ++k) {
          p[static_cast<size_t>(k)] = baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i + k)]].position;
        }
        const Vec3 n = baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i)]].normal;
        area += 0.5f * glm::length(glm::cross(p[1] - p[0], p[2] - p[0]));
        // Its corners, drawn in a little, and its middle, a millimetre in front of it.
        const Vec3 middle = (p[0] + p[1] + p[2]) / 3.0f;
        bool under = InsideABox(c.boxes, middle + n * 1e-3f);
        for (const Vec3& q : p) under = under && InsideABox(c.boxes, q + (middle - q) * 0.01f + n * 1e-3f);
        EXPECT_FALSE(under) << "a triangle under a box, at index " << i;
      }
    }
  }
  EXPECT_NEAR(area, c.shadedArea, 1e-3f * c.shadedArea);
}

// A kerb 0.35 wide and 0.38 high, a pavement 4 wide behind it (+x), both 6 long.
const Vec3 kKerb = {0.35f, 0.38f, 6.0f};
const Vec3 kPavement = {4.0f, 0.38f, 6.0f};

INSTANTIATE_TEST_SUITE_P(
    Boxes, StreetPressedFaces,
    ::testing::Values(
        PressedCase{"StandingApart",
                    {BoxAt({0, 0, 0}, kKerb), BoxAt({1, 0, 0}, Vec3(1, 0, 0) + kPavement)},
                    Area(kKerb) + Area(kPavement)},
        // Both sides that touch go: the box past each one covers it whole.
        PressedCase{"SideBySideEquallyHigh",
                    {BoxAt({0, 0, 0}, kKerb), BoxAt({0.35f, 0, 0}, Vec3(0.35f, 0, 0) + kPavement)},
                    Area(kKerb) + Area(kPavement) - 2.0f * 0.38f * 6.0f},
        // Only the lower box's side is covered whole; the higher one's sticks out above it.
        PressedCase{"AgainstAHigherNeighbour",
                    {BoxAt({0, 0, 0}, {0.35f, 0.2f, 6}), BoxAt({0.35f, 0, 0}, Vec3(0.35f, 0, 0) + kPavement)},
                    Area({0.35f, 0.2f, 6}) + Area(kPavement) - 0.2f * 6.0f},
        // A house's top under a cornice wider than it all round.
        PressedCase{"UnderAWiderLid",
                    {BoxAt({-8, 0, 0}, {0, 10, 9}), BoxAt({-8, 10, -0.15f}, {0.3f, 10.4f, 9.15f})},
                    Area({8, 10, 9}) - 8.0f * 9.0f + Area({8.3f, 0.4f, 9.3f})},
        // A window's back against the wall it stands on; the wall behind it stays.
        PressedCase{"OnAWall",
                    {BoxAt({-8, 0, 0}, {0, 10, 9}), BoxAt({0, 2, 1}, {0.08f, 3.5f, 2.1f})},
                    Area({8, 10, 9}) + Area({0.08f, 1.5f, 1.1f}) - 1.5f * 1.1f},
        // Two boxes in the same place hide neither: each only touches the other's faces.
        PressedCase{"TwoInTheSamePlace", {BoxAt({0, 0, 0}, kKerb), BoxAt({0, 0, 0}, kKerb)}, 2.0f * Area(kKerb)},
        // Ground running the street's length, shaded in cuts: the ends between cuts show nowhere,
        // and the cuts cover its faces neither twice nor with gaps. Its underside is never seen.
        PressedCase{"LongGroundSideBySide",
                    {GroundAt({0, 0, -10}, {0.35f, 0.38f, 30}), GroundAt({0.35f, 0, -10}, {4.35f, 0.38f, 30})},
                    Area({0.35f, 0.38f, 40}) + Area({4.0f, 0.38f, 40}) - 2.0f * 0.38f * 40.0f}),
    [](const ::testing::TestParamInfo<PressedCase>& info) { return std::string(info.param.name); });

// A rim's inner corner, as the outline pass reads it back: where the face's corner it came
// from lies, and how far in it stands along the face's two axes.
struct ReadBackRim {
  Vec3 corner{0.0f};
  Vec3 inward[2];
  float width[2] = {0.0f, 0.0f};
};

ReadBackRim ReadRimCorner(const platform::Vertex& v) {
  const int axis = std::abs(v.normal.x) > 0.5f ? 0 : (std::abs(v.normal.y) > 0.5f ? 1 : 2);
  const int axes[2] = {axis == 0 ? 1 : 0, axis == 2 ? 1 : 2};
  const int code = static_cast<int>(v.part + 0.5f) - 1;
  const int ways = code % 4, widths = code / 4;
  ReadBackRim r;
  r.corner = v.position;
  for (int k = 0; k < 2; ++k) {
    r.inward[k] = Vec3(0.0f);
    r.inward[k][axes[k]] = (ways >> k) & 1 ? 1.0f : -1.0f;
    r.width[k] = static_cast<float>(k == 0 ? widths % 128 : widths / 128) * 0.01f;
    r.corner -= r.inward[k] * r.width[k];
  }
  return r;
}

class StreetRimCorners : public ::testing::TestWithParam<Vec3> {};

TEST_P(StreetRimCorners, LeadBackToTheirFacesCornersAndPointIntoTheFace) {
  platform::BackdropPiece box;
  box.center = {-14.0f, 6.0f, 0.0f};
  box.size = GetParam();
  const platform::BakedStreet baked = StreetBuilder::Bake({box});
  const Vec3 lo = box.center - box.size * 0.5f, hi = box.center + box.size * 0.5f;
  int corners = 0;
  for (const platform::Vertex& v : baked.mesh.vertices) {
    if (v.part < 0.5f) continue;
    ++corners;
    const ReadBackRim r = ReadRimCorner(v);
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(std::abs(r.corner[k] - lo[k]) < 1e-4f || std::abs(r.corner[k] - hi[k]) < 1e-4f)
          << "a corner of the box, axis " << k << " at " << r.corner[k];
    }
    for (int k = 0; k < 2; ++k) {
      EXPECT_GT(r.width[k], 0.0f);
      EXPECT_LE(r.width[k], 1.0f);
      const Vec3 in = r.corner + r.inward[k] * r.width[k];
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(in, lo - 1e-4f)) && glm::all(glm::lessThanEqual(in, hi + 1e-4f)))
          << "rim corner " << corners << " points out of its face";
    }
  }
  EXPECT_GT(corners, 0) << "the box draws rims";
}

std::string RimBoxName(const ::testing::TestParamInfo<Vec3>& info) {
  const std::array<const char*, 3> names = {"AHouse", "AKerb", "AThinWall"};
  return names.at(info.index);
}

INSTANTIATE_TEST_SUITE_P(Boxes, StreetRimCorners,
                         ::testing::Values(Vec3(8.0f, 12.0f, 10.0f), Vec3(0.35f, 0.38f, 150.0f),
                                           Vec3(6.0f, 30.0f, 0.4f)),
                         RimBoxName);
