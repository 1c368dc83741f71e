// A sprite's footprint must draw every pixel its quad would have shown, each exactly once, and
// leave out enough of the clear rest to be worth its triangles.
#include "platform/ui/SpriteFootprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/SpriteAtlas.h"
#include "support/CaseName.h"

namespace {

using platform::SpriteAtlas;
using platform::SpriteFootprint;
using platform::Vec2;

// Samples per texel along each axis when the triangles are checked against the texels.
constexpr int kSamples = 4;

struct Cell {
  int size;
  std::vector<uint8_t> alpha;
  uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y * size + x)]; }
};

// The signed area of the triangle, twice.
float Cross(const Vec2& a, const Vec2& b, const Vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// How many triangles hold `p`: inside or on an edge (`grace` > 0), or strictly inside (< 0).
int Holding(const std::vector<Vec2>& tris, const Vec2& p, float grace) {
  int n = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const float area = Cross(tris[i], tris[i + 1], tris[i + 2]);
    const float s = area < 0.0f ? -1.0f : 1.0f;
    const float scale = std::abs(area);
    if (s * Cross(tris[i], tris[i + 1], p) >= -grace * scale &&
        s * Cross(tris[i + 1], tris[i + 2], p) >= -grace * scale &&
        s * Cross(tris[i + 2], tris[i], p) >= -grace * scale) {
      ++n;
    }
  }
  return n;
}

// Whether a linear filter reads anything but clear at texel coordinates `q`: some texel that is
// not clear lies less than one texel away along both axes.
bool ShowsAt(const Cell& c, const Vec2& q) {
  const int x0 = std::max(0, static_cast<int>(std::floor(q.x))), y0 = std::max(0, static_cast<int>(std::floor(q.y)));
  for (int y = y0; y <= std::min(c.size - 1, y0 + 1); ++y) {
    for (int x = x0; x <= std::min(c.size - 1, x0 + 1); ++x) {
      if (c.at(x, y) != 0 && std::abs(q.x - static_cast<float>(x)) < 1.0f &&
          std::abs(q.y - static_cast<float>(y)) < 1.0f) {
        return true;
      }
    }
  }
  return false;
}

// Every sample where the sprite shows is drawn, and no sample is drawn twice.
void ExpectCoversOnce(const Cell& c, const SpriteFootprint& f) {
  if (f.whole) return;
  const float last = static_cast<float>(c.size - 1);
  int missed = 0, twice = 0;
  for (int sy = 0; sy <= (c.size - 1) * kSamples; ++sy) {
    for (int sx = 0; sx <= (c.size - 1) * kSamples; ++sx) {
      const Vec2 q(static_cast<float>(sx) / kSamples, static_cast<float>(sy) / kSamples);
      const Vec2 t = q / last;
      if (ShowsAt(c, q) && Holding(f.triangles, t, 1e-4f) == 0) ++missed;
      if (Holding(f.triangles, t, -1e-4f) > 1) ++twice;
    }
  }
  EXPECT_EQ(missed, 0) << "samples that show but are not drawn";
  EXPECT_EQ(twice, 0) << "samples drawn twice (blended twice)";
}

float TriangleArea(const SpriteFootprint& f) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < f.triangles.size(); i += 3) {
    area += std::abs(Cross(f.triangles[i], f.triangles[i + 1], f.triangles[i + 2])) * 0.5f;
  }
  return area;
}

// Hand-made cells: texel centres at 0..size-1, the middle at (size-1)/2.
struct ShapeCase {
  std::string name;
  float outer;  // radius of what shows, in texels from the middle (a disc)
  float inner;  // radius of the clear middle (0: none)
  Vec2 offset;  // where the disc sits from the middle
  bool whole;   // expected: drawn as the quad
  bool hole;    // expected: the middle left out
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

Cell Disc(const ShapeCase& s, int size) {
  Cell c{size, std::vector<uint8_t>(static_cast<size_t>(size * size), 0)};
  const Vec2 mid(static_cast<float>(size - 1) * 0.5f);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float r = glm::length(Vec2(static_cast<float>(x), static_cast<float>(y)) - mid - s.offset);
      if (r <= s.outer && r >= s.inner) c.alpha[static_cast<size_t>(y * size + x)] = 200;
    }
  }
  return c;
}

class FootprintOfShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FootprintOfShape, DrawsWhatShowsOnceAndSparesTheRest) {
  const ShapeCase& s = GetParam();
  const Cell c = Disc(s, 48);
  const SpriteFootprint f = SpriteFootprint::Of(c.alpha.data(), c.size, static_cast<size_t>(c.size));
  EXPECT_EQ(f.whole, s.whole);
  EXPECT_EQ(f.hole > 0.0f, s.hole);
  ExpectCoversOnce(c, f);
  EXPECT_LT(f.whole ? 1.0f : TriangleArea(f), s.whole ? 1.01f : 0.92f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FootprintOfShape,
                         ::testing::Values(ShapeCase{"filling the cell", 40.0f, 0.0f, {0, 0}, true, false},
                                           ShapeCase{"a disc", 22.0f, 0.0f, {0, 0}, false, false},
                                           ShapeCase{"a small disc off the middle", 6.0f, 0.0f, {-12, 9}, false, false},
                                           ShapeCase{"a single texel", 0.2f, 0.0f, {3, -5}, false, false},
                                           ShapeCase{"a ring", 22.0f, 15.0f, {0, 0}, false, true},
                                           ShapeCase{"a thin ring", 23.0f, 20.0f, {0, 0}, false, true},
                                           // The clear disc is not around the middle: no hole.
                                           ShapeCase{"a ring off the middle", 10.0f, 6.0f, {11, 11}, false, false},
                                           ShapeCase{"a ring with a small hole", 23.0f, 3.0f, {0, 0}, false, false}),
                         testsupport::ByName{});

TEST(SpriteFootprint, AClearCellDrawsNothing) {
  const std::vector<uint8_t> clear(16 * 16, 0);
  const SpriteFootprint f = SpriteFootprint::Of(clear.data(), 16, 16);
  EXPECT_FALSE(f.whole);
  EXPECT_TRUE(f.triangles.empty());
}

// The atlas's own sprites, read from its image.
Cell AtlasCell(const std::string& name) {
  const auto& sprites = SpriteAtlas::Get().sprites();
  size_t cell = 0;
  while (cell < sprites.size() && sprites[cell].name != name) ++cell;
  Cell c{SpriteAtlas::kCell, {}};
  if (cell == sprites.size()) {
    ADD_FAILURE() << "no sprite \"" << name << "\"";
    return c;
  }
  const std::vector<uint8_t>& pixels = SpriteAtlas::Get().pixels();
  const size_t cx = (cell % SpriteAtlas::kColumns) * SpriteAtlas::kCell;
  const size_t cy = (cell / SpriteAtlas::kColumns) * SpriteAtlas::kCell;
  for (size_t y = 0; y < static_cast<size_t>(SpriteAtlas::kCell); ++y) {
    for (size_t x = 0; x < static_cast<size_t>(SpriteAtlas::kCell); ++x) {
      c.alpha.push_back(pixels[((cy + y) * SpriteAtlas::kSize + cx + x) * 4 + 3]);
    }
  }
  return c;
}

struct AtlasCase {
  std::string name;
  float mostArea;  // of the sprite's rectangle, drawn at the most
};

void PrintTo(const AtlasCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class AtlasFootprint : public ::testing::TestWithParam<AtlasCase> {};

TEST_P(AtlasFootprint, DrawsWhatShowsOnceAndSparesTheRest) {
  const AtlasCase& s = GetParam();
  const SpriteFootprint* f = SpriteAtlas::Get().Footprint(s.name);
  ASSERT_NE(f, nullptr);
  ExpectCoversOnce(AtlasCell(s.name), *f);
  EXPECT_LE(f->whole ? 1.0f : TriangleArea(*f), s.mostArea);
}

// The touch controls' sprites, and a few of other shapes.
INSTANTIATE_TEST_SUITE_P(Sprites, AtlasFootprint,
                         ::testing::Values(AtlasCase{"", 1.0f}, AtlasCase{"Circle", 0.85f}, AtlasCase{"Ring", 0.45f},
                                           AtlasCase{"JoystickBase", 0.7f}, AtlasCase{"Knob", 0.85f},
                                           AtlasCase{"Fist", 0.8f}, AtlasCase{"Boot", 0.9f}, AtlasCase{"Hand", 0.9f},
                                           AtlasCase{"Up", 0.8f}, AtlasCase{"Shield", 0.8f}, AtlasCase{"Banana", 0.9f}),
                         [](const auto& info) {
                           return info.param.name.empty() ? std::string("Blank")
                                                          : testsupport::Identifier(info.param.name);
                         });

TEST(SpriteFootprint, UnknownSpriteHasNone) { EXPECT_EQ(SpriteAtlas::Get().Footprint("NoSuchSprite"), nullptr); }

}  // namespace
