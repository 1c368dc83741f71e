// A round sprite is drawn from its shape instead of its texels: what its vertices carry and the
// atlas's scale must bring every texel centre back to the cover the atlas painted there.
#include "UiFixture.h"
#include "support/CaseName.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/ui/SpriteAtlas.h"

namespace uitest {
namespace {

using platform::SpriteAtlas;
using platform::UiTexture;

struct RoundCase {
  std::string name;
  std::string sprite;
  Vec2 size;
};

// GoogleTest calls this to show the parameter in its messages instead of dumping the struct's
// bytes.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundSprite : public UiFixture, public ::testing::WithParamInterface<RoundCase> {};

// The painter's one-texel ramp, at atlas coordinates `uv`, from what a vertex carries.
float Cover(const platform::UiVertex& v, const Vec2& uv) {
  // The outline's x and y are the shape's centre in atlas coordinates, and shapeScale() turns the
  // offset from it into the units of the radii.
  const Vec2 p = (uv - Vec2(v.outline.x, v.outline.y)) * SpriteAtlas::Get().shapeScale();
  // z is the radius of the middle of a band and w half the band's width, so d is negative inside
  // the band. With z at 0 the band becomes a disc of radius w.
  const float d = std::abs(glm::length(p) - v.outline.z) - v.outline.w;
  // The cover is 0.5 on the edge itself, 1 from half a kShapeTexel inside and 0 from half a
  // kShapeTexel outside.
  return std::clamp(0.5f - d / SpriteAtlas::kShapeTexel, 0.0f, 1.0f);
}

TEST_P(RoundSprite, ItsShapeGivesBackThePaintedCoverAtEveryTexel) {
  const RoundCase& c = GetParam();
  platform::GameObject* o = Element("Round", NewCanvas(), {0.5f, 0.5f}, {0, 0}, c.size);
  o->AddComponent<platform::Image>()->sprite = {c.sprite};
  platform::UiMesh mesh;
  ui().BuildMesh(mesh);
  ASSERT_FALSE(mesh.vertices.empty());
  for (const platform::UiVertex& v : mesh.vertices) {
    ASSERT_EQ(v.mode, static_cast<float>(UiTexture::Round));
    // The loop further down takes the outline from the first vertex alone, which holds only if all
    // vertices agree.
    ASSERT_EQ(v.outline, mesh.vertices.front().outline) << "one shape over the whole sprite";
  }
  const platform::SpriteInfo* s = SpriteAtlas::Get().Find(c.sprite);
  // Dividing by kCell - 1 makes the first texel 0 and the last one 1, so both ends of the uv
  // rectangle are sampled.
  const float last = static_cast<float>(SpriteAtlas::kCell - 1);
  float worst = 0.0f;
  for (int y = 0; y < SpriteAtlas::kCell; ++y) {
    for (int x = 0; x < SpriteAtlas::kCell; ++x) {
      // Texel centres run from the sprite's uv corner to corner.
      const Vec2 t(static_cast<float>(x) / last, static_cast<float>(y) / last);
      // AlphaAt takes a fraction of the cell, so this point is the texel's centre within the full
      // kCell width, unlike t above.
      const float painted = SpriteAtlas::Get().AlphaAt(c.sprite, (static_cast<float>(x) + 0.5f) / SpriteAtlas::kCell,
                                                       (static_cast<float>(y) + 0.5f) / SpriteAtlas::kCell);
      worst = std::max(worst, std::abs(Cover(mesh.vertices.front(), s->uv.min + s->uv.size() * t) - painted));
    }
  }
  // The painted cover comes from 8-bit alpha, so a difference of about one step in 255 is only
  // rounding.
  EXPECT_LT(worst, 1.5f / 255.0f);
}

INSTANTIATE_TEST_SUITE_P(Sprites, RoundSprite,
                         ::testing::Values(RoundCase{"button disc", "Circle", {170, 170}},
                                           RoundCase{"button ring", "Ring", {170, 170}},
                                           RoundCase{"wide ring", "Ring", {300, 150}}),
                         testsupport::ByName{});

class OtherSprites : public UiFixture {};

TEST_F(OtherSprites, ReadTheirTexels) {
  for (const char* name : {"Pill", "JoystickBase", "Knob", "Fist"}) {
    // Each pass adds a canvas and leaves the earlier ones in the scene, which is why the mesh is
    // read from its last vertex.
    platform::GameObject* o = Element(name, NewCanvas(), {0.5f, 0.5f}, {0, 0}, {170, 170});
    o->AddComponent<platform::Image>()->sprite = {name};
    platform::UiMesh mesh;
    ui().BuildMesh(mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    EXPECT_EQ(mesh.vertices.back().mode, static_cast<float>(UiTexture::Sprites)) << name;
    // A zero round marks a sprite that has no shape to be drawn from.
    EXPECT_EQ(SpriteAtlas::Get().Find(name)->round, Vec2(0.0f)) << name;
  }
}

}  // namespace
}  // namespace uitest
