// Text layout (alignment, wrapping, best fit) and the sprites drawn by code.
#include <nlohmann/json.hpp>
#include "UiFixture.h"
#include "platform/assets/AssetError.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Font.h"
#include "platform/ui/SpriteAtlas.h"

namespace uitest {
namespace {

// Each glyph becomes a quad in a throwaway mesh, whose bounds then cover what is drawn, not the
// rectangle the text was laid out in.
platform::Rect Bounds(const std::vector<platform::PlacedGlyph>& glyphs) {
  platform::UiMesh m;
  for (const auto& g : glyphs) m.Quad(g.rect, g.uv, platform::Color::White());
  return m.Bounds();
}

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test bodies of this fixture from running without a font; the
    // sprite tests below do not use it and run anyway.
    if (!platform::Font::Default()) GTEST_SKIP() << "no UI font installed";
    text.text = "Knockdown!!";
    text.fontSize = 60;
  }
  platform::Text text;
  const platform::Rect box{{0, 0}, {1000, 400}};
};

TEST_F(TextLayout, AlignmentPlacesTheLineInItsRectangle) {
  text.alignment = platform::TextAnchor::UpperLeft;
  const platform::Rect left = Bounds(text.Layout(box));
  text.alignment = platform::TextAnchor::MiddleCenter;
  const platform::Rect center = Bounds(text.Layout(box));
  text.alignment = platform::TextAnchor::LowerRight;
  const platform::Rect right = Bounds(text.Layout(box));
  // y grows upwards: an upper line must end near the box's top at 400, a lower one start near 0.
  // The slack leaves room for the space around the letters.
  EXPECT_LT(left.min.x, 10);
  EXPECT_GT(left.max.y, 330);
  EXPECT_NEAR(center.center().x, 500, 15);
  EXPECT_NEAR(center.center().y, 200, 30);
  EXPECT_GT(right.max.x, 985);
  EXPECT_LT(right.min.y, 60);
  EXPECT_NEAR(right.width(), left.width(), 0.01f);
}

TEST_F(TextLayout, LongTextWrapsAtWordsAndBestFitShrinksIt) {
  text.text = "Pick a fighter and clear the alley of every last thug";
  text.alignment = platform::TextAnchor::UpperLeft;
  const platform::Rect narrow{{0, 0}, {400, 1000}};
  const platform::Rect wrapped = Bounds(text.Layout(narrow));
  EXPECT_LE(wrapped.max.x, 400.5f);
  // Three font sizes make 180 units, more than a single line of size 60 can fill, so the text must
  // have been broken.
  EXPECT_GT(wrapped.height(), 3 * 60);
  text.wrap = false;
  // With wrapping off the line runs on past the 400 units of the rectangle; it is neither cut nor
  // shrunk.
  EXPECT_GT(Bounds(text.Layout(narrow)).max.x, 1000);
  text.wrap = true;
  text.bestFit = true;
  float used = 0;
  // At size 60 the wrapped text needed over 180 units of height and now gets 100, so the size
  // reported in `used` has to drop.
  const platform::Rect fitted = Bounds(text.Layout({{0, 0}, {400, 100}}, &used));
  EXPECT_LT(used, 60);
  EXPECT_LE(fitted.max.x, 400.5f);
  EXPECT_GE(fitted.min.y, -5.0f);
}

TEST_F(TextLayout, UnicodeLettersAreOneGlyphEach) {
  text.text = "Ayşe Çağrı";
  // Four letters and five make 9; counting UTF-8 bytes would give 13, as four of the letters take
  // two bytes each.
  EXPECT_EQ(text.Layout(box).size(), 9u);  // the space draws nothing
  // The two bytes of the letter decode to one entry, and 0xff, which is never valid in UTF-8,
  // still yields one of its own.
  EXPECT_EQ(platform::Font::Decode("ğ\xff").size(), 2u);
}

TEST(Sprites, EverySpriteHasPaint) {
  for (const platform::SpriteInfo& s : platform::SpriteAtlas::Get().sprites()) {
    float most = 0.0f;
    // Ten steps each way, from 0.05 to 0.95; one sample over half opaque is enough to pass.
    for (float u = 0.05f; u < 1.0f; u += 0.1f) {
      for (float v = 0.05f; v < 1.0f; v += 0.1f)
        most = std::max(most, platform::SpriteAtlas::Get().AlphaAt(s.name, u, v));
    }
    EXPECT_GT(most, 0.5f) << "sprite \"" << s.name << "\" is empty";
  }
  // A circle is solid in the middle and clear in the corners.
  EXPECT_GT(platform::SpriteAtlas::Get().AlphaAt("Circle", 0.5f, 0.5f), 0.99f);
  EXPECT_LT(platform::SpriteAtlas::Get().AlphaAt("Circle", 0.02f, 0.02f), 0.01f);
}

TEST(Sprites, AnUnknownSpriteNameIsALoadErrorListingTheKnownOnes) {
  platform::Sprite s;
  platform::DecodeContext ctx("templates/UI/Hud.json", nullptr);
  // The scope adds the field name to the context's path, which is why the error below reports
  // "$.sprite".
  platform::PathScope scope(ctx, "sprite");
  platform::Decode(platform::Json("Fist"), s, ctx);
  EXPECT_EQ(s.name, "Fist");
  try {
    platform::Decode(platform::Json("Fish"), s, ctx);
    FAIL() << "no error";
  } catch (const platform::AssetError& e) {
    EXPECT_EQ(e.file, "templates/UI/Hud.json");
    EXPECT_EQ(e.jsonPath, "$.sprite");
    EXPECT_NE(e.expected.find("\"Banana\""), std::string::npos);
    EXPECT_NE(e.expected.find("\"Fish\""), std::string::npos);
  }
}

}  // namespace
}  // namespace uitest
