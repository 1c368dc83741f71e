// A simple image drawn only where its sprite shows still lays the sprite over its whole
// rectangle: each corner reads the sprite at the matching point, in the image's one colour.
#include "UiFixture.h"
#include "support/CaseName.h"

#include <ostream>
#include <string>

#include "platform/ui/SpriteAtlas.h"

namespace uitest {
namespace {

struct SimpleCase {
  std::string name;
  std::string sprite;
  Vec2 size;
  bool cut;  // expected to draw less than its rectangle
};

void PrintTo(const SimpleCase& c, std::ostream* os) { *os << c.name; }

class ImageSimple : public UiFixture, public ::testing::WithParamInterface<SimpleCase> {};

TEST_P(ImageSimple, CornersReadTheSpriteWhereTheyLie) {
  const SimpleCase& c = GetParam();
  // Centred on the reference canvas.
  platform::GameObject* o = Element("Picture", NewCanvas(), {0.5f, 0.5f}, {0, 0}, c.size);
  auto* image = o->AddComponent<platform::Image>();
  image->sprite = {c.sprite};
  image->color = {0.2f, 0.6f, 0.9f, 0.8f};
  platform::UiMesh mesh;
  ui().BuildMesh(mesh);
  ASSERT_FALSE(mesh.vertices.empty());

  const platform::Rect rect{Vec2(960, 540) - c.size * 0.5f, Vec2(960, 540) + c.size * 0.5f};
  const platform::Rect uv = platform::SpriteAtlas::Get().Find(c.sprite)->uv;
  for (const platform::UiVertex& v : mesh.vertices) {
    const Vec2 t = (v.position - rect.min) / rect.size();
    EXPECT_GE(t.x, -1e-4f);
    EXPECT_LE(t.x, 1.0f + 1e-4f);
    EXPECT_GE(t.y, -1e-4f);
    EXPECT_LE(t.y, 1.0f + 1e-4f);
    const Vec2 expected = uv.min + uv.size() * t;
    EXPECT_NEAR(v.uv.x, expected.x, 1e-6f);
    EXPECT_NEAR(v.uv.y, expected.y, 1e-6f);
    EXPECT_EQ(v.color, platform::Vec4(0.2f, 0.6f, 0.9f, 0.8f));
  }
  const float area = rect.width() * rect.height();
  if (c.cut) {
    EXPECT_LT(mesh.Area(), area * 0.9f);
  } else {
    EXPECT_NEAR(mesh.Area(), area, area * 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sprites, ImageSimple,
                         ::testing::Values(SimpleCase{"blank", "", {300, 150}, false},
                                           SimpleCase{"circle", "Circle", {170, 170}, true},
                                           SimpleCase{"wide ring", "Ring", {300, 150}, true},
                                           SimpleCase{"tall fist", "Fist", {80, 200}, true}),
                         testsupport::ByName{});

}  // namespace
}  // namespace uitest
