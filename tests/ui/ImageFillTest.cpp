// Filled images: the drawn area follows the fill amount, from the chosen origin.
#include "UiFixture.h"
#include "support/CaseName.h"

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

}  // namespace
}  // namespace uitest
