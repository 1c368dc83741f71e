// Regrouping the UI's triangles by stage may move a piece only past pieces it does not
// overlap: every overlapping pair keeps its order, nothing is lost or drawn twice, and pieces
// that stand apart share one draw per stage.
#include "platform/ui/UiDrawOrder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace {

using platform::Rect;
using platform::UiDrawOrder;
using platform::UiMesh;
using platform::UiRun;
using platform::UiTexture;
using platform::Vec2;

constexpr UiTexture S = UiTexture::Sprites, T = UiTexture::Font, R = UiTexture::Round;

struct Box {
  UiTexture texture;
  Rect at;
};

struct OrderCase {
  std::string name;
  std::vector<Box> boxes;  // in drawing order, each a quad tagged by its index in the colour
  size_t runs;             // expected draws
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

UiMesh MeshOf(const std::vector<Box>& boxes) {
  UiMesh m;
  for (size_t i = 0; i < boxes.size(); ++i) {
    m.Quad(boxes[i].at, {}, {static_cast<float>(i), 0, 0, 1}, boxes[i].texture);
  }
  return m;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

class DrawOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DrawOrder, KeepsOverlapsInOrderAndGroupsTheRest) {
  const OrderCase& c = GetParam();
  const UiMesh in = MeshOf(c.boxes);
  UiMesh out;
  const std::vector<UiRun> runs = UiDrawOrder::Arrange(in, out);
  ASSERT_EQ(out.vertices.size(), in.vertices.size());
  EXPECT_EQ(runs.size(), c.runs);
  // The runs tile the output, each of one stage.
  size_t next = 0;
  for (const UiRun& r : runs) {
    EXPECT_EQ(r.first, next);
    for (size_t v = r.first; v < r.first + r.count; ++v) {
      EXPECT_EQ(out.vertices[v].mode, static_cast<float>(r.texture)) << "vertex " << v;
    }
    next += r.count;
  }
  EXPECT_EQ(next, out.vertices.size());
  // Each box comes out whole, once, and after every earlier box it overlaps.
  std::vector<size_t> position(c.boxes.size(), out.vertices.size());
  for (size_t v = 0; v < out.vertices.size(); v += 6) {
    const auto box = static_cast<size_t>(out.vertices[v].color.r);
    ASSERT_LT(box, c.boxes.size());
    EXPECT_EQ(position[box], out.vertices.size()) << "box " << box << " drawn twice";
    position[box] = v;
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(out.vertices[v + k].color.r, static_cast<float>(box));
  }
  for (size_t i = 0; i < c.boxes.size(); ++i) {
    ASSERT_LT(position[i], out.vertices.size()) << "box " << i << " lost";
    for (size_t j = 0; j < i; ++j) {
      if (Overlap(c.boxes[i].at, c.boxes[j].at)) {
        EXPECT_GT(position[i], position[j]) << j << " under " << i;
      }
    }
  }
}

Rect At(float x, float y, float w = 10, float h = 10) { return {{x, y}, {x + w, y + h}}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(
        OrderCase{"one stage stays one draw", {{S, At(0, 0)}, {S, At(5, 5)}, {S, At(40, 0)}}, 1},
        // Three buttons of disc, icon and ring: a draw per stage and layer, not per button.
        OrderCase{"buttons apart",
                  {{R, At(0, 0)},
                   {S, At(2, 2, 6, 6)},
                   {R, At(0, 0)},
                   {R, At(20, 0)},
                   {S, At(22, 2, 6, 6)},
                   {R, At(20, 0)},
                   {R, At(40, 0)},
                   {S, At(42, 2, 6, 6)},
                   {R, At(40, 0)}},
                  3},
        OrderCase{"stacked stages keep their order", {{R, At(0, 0)}, {S, At(1, 1)}, {R, At(2, 2)}, {T, At(3, 3)}}, 4},
        // Touching edges may share a pixel centre: they count as overlapping.
        OrderCase{"touching pieces keep their order", {{S, At(0, 0)}, {T, At(10, 0)}, {S, At(20, 0)}}, 3},
        OrderCase{"text apart from sprites", {{S, At(0, 0)}, {T, At(30, 0)}, {S, At(60, 0)}, {T, At(90, 0)}}, 2},
        // The third box lies over the second as well as the first: it stays after both, while
        // the far text joins the second.
        OrderCase{"a chain through a middle piece",
                  {{S, At(0, 0, 30, 10)}, {T, At(5, 0)}, {S, At(12, 0)}, {T, At(100, 0)}},
                  3}),
    testsupport::ByName{});

TEST(DrawOrder, AnEmptyMeshHasNoRuns) {
  UiMesh out;
  out.Quad(At(0, 0), {}, platform::Color::White());
  EXPECT_TRUE(UiDrawOrder::Arrange(UiMesh{}, out).empty());
  EXPECT_TRUE(out.vertices.empty());
}

}  // namespace
