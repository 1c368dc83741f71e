// Filled images: the drawn area follows the fill amount, from the chosen origin.
#include "UiFixture.h"
#include "support/CaseName.h"

#include <algorithm>
#include <vector>

#include "platform/ui/SpriteAtlas.h"

namespace uitest {
namespace {

class ImageFill : public UiFixture {
 protected:
  // A 400x400 image at the screen centre: x 760..1160, y 340..740.
  platform::Image* NewFilled(platform::FillMethod method, float amount, int origin = 0) {
    platform::GameObject* o = Element("Bar", NewCanvas(), {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* img = o->AddComponent<platform::Image>();
    img->type = platform::ImageType::Filled;
    img->fillMethod = method;
    img->fillAmount = amount;
    img->fillOrigin = origin;
    return img;
  }
  platform::UiMesh Mesh() {
    platform::UiMesh m;
    ui().BuildMesh(m);
    return m;
  }
  static constexpr float kArea = 400.0f * 400.0f;
};

struct FillCase {
  platform::FillMethod method;
  float amount;
  float expectedFraction;
};

class ImageFillAmount : public ImageFill, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillAmount, DrawnAreaIsTheFilledFraction) {
  const auto [method, amount, fraction] = GetParam();
  NewFilled(method, amount);
  EXPECT_NEAR(Mesh().Area(), kArea * fraction, kArea * 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ImageFillAmount,
    ::testing::Values(
        FillCase{platform::FillMethod::Horizontal, 0.0f, 0.0f},
        FillCase{platform::FillMethod::Horizontal, 0.25f, 0.25f},
        FillCase{platform::FillMethod::Horizontal, 1.0f, 1.0f}, FillCase{platform::FillMethod::Horizontal, 1.7f, 1.0f},
        FillCase{platform::FillMethod::Horizontal, -0.3f, 0.0f}, FillCase{platform::FillMethod::Vertical, 0.6f, 0.6f},
        // On a square, every eighth of a turn from an edge's middle covers an eighth.
        FillCase{platform::FillMethod::Radial360, 0.125f, 0.125f},
        FillCase{platform::FillMethod::Radial360, 0.375f, 0.375f},
        FillCase{platform::FillMethod::Radial360, 0.5f, 0.5f}, FillCase{platform::FillMethod::Radial360, 0.75f, 0.75f},
        FillCase{platform::FillMethod::Radial360, 1.0f, 1.0f}),
    [](const auto& info) {
      const char* method = info.param.method == platform::FillMethod::Horizontal ? "Horizontal"
                           : info.param.method == platform::FillMethod::Vertical ? "Vertical"
                                                                                 : "Radial360";
      return method + testsupport::Decimal(info.param.amount);
    });

TEST_F(ImageFill, HorizontalFillGrowsFromItsOrigin) {
  platform::Image* img = NewFilled(platform::FillMethod::Horizontal, 0.25f, 0);
  EXPECT_FLOAT_EQ(Mesh().Bounds().min.x, 760);
  EXPECT_FLOAT_EQ(Mesh().Bounds().max.x, 860);
  img->fillOrigin = 1;  // from the right
  EXPECT_FLOAT_EQ(Mesh().Bounds().min.x, 1060);
  EXPECT_FLOAT_EQ(Mesh().Bounds().max.x, 1160);
}

TEST_F(ImageFill, RadialFillSweepsClockwiseFromTheBottomByDefault) {
  platform::Image* img = NewFilled(platform::FillMethod::Radial360, 0.25f, 0);
  // From six o'clock clockwise to nine: the lower-left quarter.
  platform::Rect b = Mesh().Bounds();
  EXPECT_FLOAT_EQ(b.min.x, 760);
  EXPECT_FLOAT_EQ(b.max.x, 960);
  EXPECT_FLOAT_EQ(b.max.y, 540);
  img->fillClockwise = false;  // to three o'clock: the lower-right quarter
  b = Mesh().Bounds();
  EXPECT_FLOAT_EQ(b.min.x, 960);
  EXPECT_FLOAT_EQ(b.max.y, 540);
  img->fillOrigin = 2;  // from twelve o'clock, anticlockwise: the upper-left quarter
  b = Mesh().Bounds();
  EXPECT_FLOAT_EQ(b.max.x, 960);
  EXPECT_FLOAT_EQ(b.min.y, 540);
}

TEST_F(ImageFill, AnimatedAlphaAndGroupsFadeTheDrawnColour) {
  platform::Image* img = NewFilled(platform::FillMethod::Horizontal, 1.0f);
  img->color = {1, 0.5f, 0, 1};
  static_cast<platform::AlphaReceiver*>(img)->SetAnimatedAlpha(0.5f);
  img->gameObject()->AddComponent<platform::CanvasGroup>()->alpha = 0.5f;
  const platform::UiMesh m = Mesh();
  ASSERT_FALSE(m.vertices.empty());
  EXPECT_FLOAT_EQ(m.vertices[0].color.a, 0.25f);
  EXPECT_FLOAT_EQ(m.vertices[0].color.g, 0.5f);
  img->GetComponent<platform::CanvasGroup>()->alpha = 0.0f;
  EXPECT_TRUE(Mesh().vertices.empty());
}

TEST_F(ImageFill, SlicedImagesKeepTheirCornersAndCoverTheRectangle) {
  platform::Image* img = NewFilled(platform::FillMethod::Horizontal, 1.0f);
  img->type = platform::ImageType::Sliced;
  img->sprite = {"Rounded"};
  const platform::UiMesh m = Mesh();
  EXPECT_EQ(m.triangleCount(), 18u);  // nine quads
  EXPECT_NEAR(m.Area(), kArea, 0.5f);
}

// A rounded bar 400 wide and 80 high at the screen centre (x 760..1160, y 500..580): the pill's
// corners are 40 pixels, half the height.
class RoundedBar : public ImageFill {
 protected:
  struct Quad {
    platform::Rect at, uv;
  };
  platform::Image* NewBar(platform::ImageType type, float amount = 1.0f, int origin = 0) {
    platform::GameObject* o = Element("Bar", NewCanvas(), {0.5f, 0.5f}, {0, 0}, {400, 80});
    auto* img = o->AddComponent<platform::Image>();
    img->sprite = {"Pill"};
    img->type = type;
    img->fillMethod = platform::FillMethod::Horizontal;
    img->fillAmount = amount;
    img->fillOrigin = origin;
    return img;
  }
  // The mesh as the quads it was built from (two triangles each, corners first and third).
  std::vector<Quad> Quads() {
    const platform::UiMesh m = Mesh();
    std::vector<Quad> quads;
    for (size_t i = 0; i + 5 < m.vertices.size(); i += 6) {
      quads.push_back({{m.vertices[i].position, m.vertices[i + 2].position}, {m.vertices[i].uv, m.vertices[i + 2].uv}});
    }
    return quads;
  }
  static bool Same(const Quad& a, const Quad& b) {
    return a.at.min == b.at.min && a.at.max == b.at.max && a.uv.min == b.uv.min && a.uv.max == b.uv.max;
  }
  static bool Holds(const std::vector<Quad>& quads, const Quad& q) {
    return std::any_of(quads.begin(), quads.end(), [&](const Quad& o) { return Same(o, q); });
  }
  static platform::Rect PillUv() { return platform::SpriteAtlas::Get().Find("Pill")->uv; }
  // The width of the pill's end cap in the atlas.
  static float CapU() { return PillUv().width() * 60.0f / static_cast<float>(platform::SpriteAtlas::kCell); }
  // Its height: the atlas need not be square.
  static float CapV() { return PillUv().height() * 60.0f / static_cast<float>(platform::SpriteAtlas::kCell); }
  static constexpr float kBarArea = 400.0f * 80.0f;
};

TEST_F(RoundedBar, AFullFillIsThePlainSlicedBar) {
  platform::Image* img = NewBar(platform::ImageType::Sliced);
  const std::vector<Quad> sliced = Quads();
  img->type = platform::ImageType::Filled;
  const std::vector<Quad> filled = Quads();
  ASSERT_EQ(filled.size(), sliced.size());
  for (size_t i = 0; i < sliced.size(); ++i) EXPECT_TRUE(Same(filled[i], sliced[i])) << "quad " << i;
}

TEST_F(RoundedBar, HalfAFillCoversHalfTheWidthWithBothEndsRound) {
  platform::Image* img = NewBar(platform::ImageType::Sliced);
  std::vector<Quad> leftCorners;
  for (const Quad& q : Quads()) {
    if (q.at.max.x <= 800.0f) leftCorners.push_back(q);
  }
  ASSERT_EQ(leftCorners.size(), 2u);  // the bar is two corners high: no middle row
  img->type = platform::ImageType::Filled;
  img->fillAmount = 0.5f;
  const std::vector<Quad> filled = Quads();
  for (const Quad& q : leftCorners) EXPECT_TRUE(Holds(filled, q));
  EXPECT_FLOAT_EQ(Mesh().Bounds().min.x, 760.0f);
  EXPECT_FLOAT_EQ(Mesh().Bounds().max.x, 960.0f);
  EXPECT_NEAR(Mesh().Area(), kBarArea * 0.5f, 0.5f);
  // The moving end is the sprite's own right end, not a cut through its middle.
  const bool roundRight = std::any_of(filled.begin(), filled.end(), [](const Quad& q) {
    return q.at.max.x == 960.0f && q.uv.max.x == PillUv().max.x && q.at.width() == 40.0f;
  });
  EXPECT_TRUE(roundRight);
}

TEST_F(RoundedBar, AFillFromTheRightKeepsTheRightCorners) {
  platform::Image* img = NewBar(platform::ImageType::Sliced);
  std::vector<Quad> rightCorners;
  for (const Quad& q : Quads()) {
    if (q.at.min.x >= 1120.0f) rightCorners.push_back(q);
  }
  img->type = platform::ImageType::Filled;
  img->fillAmount = 0.25f;
  img->fillOrigin = 1;
  const std::vector<Quad> filled = Quads();
  ASSERT_EQ(rightCorners.size(), 2u);
  for (const Quad& q : rightCorners) EXPECT_TRUE(Holds(filled, q));
  EXPECT_FLOAT_EQ(Mesh().Bounds().min.x, 1060.0f);
  EXPECT_FLOAT_EQ(Mesh().Bounds().max.x, 1160.0f);
}

TEST_F(RoundedBar, BelowItsTwoCapsTheFillIsCutFromTheStartingCap) {
  // 5% of 400 is 20 pixels, half of one 40-pixel cap: only the left half of the left cap shows.
  NewBar(platform::ImageType::Filled, 0.05f);
  const platform::UiMesh m = Mesh();
  EXPECT_FLOAT_EQ(m.Bounds().min.x, 760.0f);
  EXPECT_FLOAT_EQ(m.Bounds().max.x, 780.0f);
  EXPECT_FLOAT_EQ(m.Bounds().min.y, 500.0f);
  EXPECT_FLOAT_EQ(m.Bounds().max.y, 580.0f);
  float highestU = 0.0f;
  for (const platform::UiVertex& v : m.vertices) highestU = std::max(highestU, v.uv.x);
  EXPECT_NEAR(highestU, PillUv().min.x + CapU() * 0.5f, 1e-6f);
  EXPECT_NEAR(m.Area(), kBarArea * 0.05f, 0.5f);
}

TEST_F(RoundedBar, AVerticalFillSlicesAlongTheHeight) {
  NewBar(platform::ImageType::Filled, 0.5f)->fillMethod = platform::FillMethod::Vertical;
  const platform::UiMesh m = Mesh();
  EXPECT_FLOAT_EQ(m.Bounds().min.y, 500.0f);
  EXPECT_FLOAT_EQ(m.Bounds().max.y, 540.0f);
  EXPECT_FLOAT_EQ(m.Bounds().max.x, 1160.0f);
  // Half of an 80-high bar is one cap: the bottom half of the pill, its left and right ends too.
  float highestV = 0.0f;
  for (const platform::UiVertex& v : m.vertices) highestV = std::max(highestV, v.uv.y);
  EXPECT_NEAR(highestV, PillUv().min.y + CapV(), 1e-6f);
}

}  // namespace
}  // namespace uitest
