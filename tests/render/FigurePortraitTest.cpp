// Portraits painted from a fighter's look: they show its own colours, hair and build on a
// disc, and the atlas takes painted sprites of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/FighterLook.h"
#include "platform/render/FigurePortrait.h"
#include "platform/ui/SpriteAtlas.h"

namespace {

using platform::Color;
using platform::FighterLook;
using platform::FigurePortrait;

constexpr int kSize = FigurePortrait::kSize;

struct Pixel {
  int r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& rgba, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Opaque pixels in rows [y0, y1) (row 0 at the bottom) whose colour passes `test`.
int Count(const std::vector<uint8_t>& rgba, int y0, int y1, const std::function<bool(const Pixel&)>& test) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Pixel p = At(rgba, x, y);
      if (p.a > 200 && test(p)) ++n;
    }
  }
  return n;
}

// Strongly green, or strongly blue: colours no skin, ink or disc of these looks comes near.
bool Green(const Pixel& p) { return p.g > 120 && p.g > p.r * 2 && p.g > p.b * 2; }
bool Blue(const Pixel& p) { return p.b > 120 && p.b > p.r * 2 && p.b > p.g * 2; }

// A plain look in muted colours, with a grey accent so the disc is neither green nor blue.
void Plain(FighterLook& look) {
  look.skin = {0.9f, 0.7f, 0.55f, 1};
  look.top = {0.5f, 0.45f, 0.4f, 1};
  look.bottom = {0.3f, 0.3f, 0.3f, 1};
  look.hair = {0.2f, 0.15f, 0.1f, 1};
  look.accent = {0.55f, 0.5f, 0.5f, 1};
}

struct Case {
  const char* name;
  std::function<void(FighterLook&)> change;
  std::function<bool(const Pixel&)> colour;
  int y0, y1;       // the rows where the colour must (or must not) show
  int least, most;  // how many such pixels there may be
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PortraitFollowsTheLook : public ::testing::TestWithParam<Case> {};

TEST_P(PortraitFollowsTheLook, InItsColours) {
  const Case& c = GetParam();
  FighterLook look;
  Plain(look);
  c.change(look);
  const std::vector<uint8_t> rgba = FigurePortrait::Paint(look);
  ASSERT_EQ(rgba.size(), static_cast<size_t>(kSize) * kSize * 4);
  const int n = Count(rgba, c.y0, c.y1, c.colour);
  EXPECT_GE(n, c.least);
  EXPECT_LE(n, c.most);
}

const int kTopHalf = kSize / 2, kLowerThird = kSize / 3;

INSTANTIATE_TEST_SUITE_P(Looks, PortraitFollowsTheLook,
                         ::testing::Values(
                             // Hair sits on top of the head, in the top half of the picture.
                             Case{"GreenHairOnTop",
                                  [](FighterLook& l) {
                                    l.hair = {0.1f, 0.9f, 0.1f, 1};
                                  },
                                  Green, kTopHalf, kSize, 300, kSize* kSize},
                             Case{"BaldShowsNoHair",
                                  [](FighterLook& l) {
                                    l.hair = {0.1f, 0.9f, 0.1f, 1};
                                    l.hairStyle = platform::HairStyle::Bald;
                                  },
                                  Green, 0, kSize, 0, 150},  // the brows keep the hair colour; a cap shows over 800
                             Case{"SpikesRiseAboveACap",
                                  [](FighterLook& l) {
                                    l.hair = {0.1f, 0.9f, 0.1f, 1};
                                    l.hairStyle = platform::HairStyle::Spiky;
                                  },
                                  Green, kSize * 3 / 4, kSize, 800, kSize* kSize},  // a cap shows under 700 up there
                             // The top clothes the shoulders at the bottom of the bust.
                             Case{"BlueTopOnTheShoulders",
                                  [](FighterLook& l) {
                                    l.top = {0.1f, 0.2f, 0.95f, 1};
                                  },
                                  Blue, 0, kLowerThird, 400, kSize* kSize},
                             Case{"TheTrousersAreOutOfThePicture",
                                  [](FighterLook& l) {
                                    l.bottom = {0.1f, 0.2f, 0.95f, 1};
                                  },
                                  Blue, 0, kSize, 0, 0},
                             // The disc and its ring take the accent.
                             Case{"TheRingTakesTheAccent",
                                  [](FighterLook& l) {
                                    l.accent = {0.1f, 0.9f, 0.1f, 1};
                                  },
                                  Green, 0, kSize, 1000, kSize* kSize}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mean difference of two portraits' colour bytes, 0..255.
double Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return sum / static_cast<double>(a.size());
}

TEST(FigurePortrait, FemaleProportionsAndHeadSizeChangeThePicture) {
  FighterLook male;
  Plain(male);
  FighterLook female;
  Plain(female);
  female.female = true;
  FighterLook bigHead;
  Plain(bigHead);
  bigHead.headSize = 1.2f;
  const auto m = FigurePortrait::Paint(male);
  EXPECT_GT(Difference(m, FigurePortrait::Paint(female)), 2.0);
  EXPECT_GT(Difference(m, FigurePortrait::Paint(bigHead)), 2.0);
  EXPECT_EQ(Difference(m, FigurePortrait::Paint(male)), 0.0) << "the same look paints the same picture";
}

TEST(FigurePortrait, ReleasedOrFreshSamplesPaintTheSamePicture) {
  FighterLook male;
  Plain(male);
  FighterLook bigHead;
  Plain(bigHead);
  bigHead.headSize = 1.2f;
  const auto before = FigurePortrait::Paint(male);
  FigurePortrait::Paint(bigHead);  // leaves its own samples behind
  FigurePortrait::ReleaseSamples();
  EXPECT_EQ(FigurePortrait::Paint(male), before);
  FigurePortrait::ReleaseSamples();
  FigurePortrait::ReleaseSamples();
  std::vector<uint8_t> elsewhere;
  std::thread([&] { elsewhere = FigurePortrait::Paint(male); }).join();
  EXPECT_EQ(elsewhere, before) << "a thread that never painted";
}

TEST(FigurePortrait, IsARoundPictureWithAnInkedFace) {
  FighterLook look;
  Plain(look);
  const auto rgba = FigurePortrait::Paint(look);
  EXPECT_EQ(At(rgba, 1, 1).a, 0) << "corners are clear";
  EXPECT_EQ(At(rgba, kSize - 2, kSize - 2).a, 0);
  EXPECT_EQ(At(rgba, kSize / 2, kSize / 2).a, 255);
  // Eyes and outlines are near-black ink somewhere on the face.
  const int ink = Count(rgba, kSize / 3, kSize, [](const Pixel& p) { return p.r + p.g + p.b < 90; });
  EXPECT_GT(ink, 40);
}

// The atlas paints an added sprite into a cell of its own; adding by the same name repaints
// that cell instead of taking another.
TEST(SpriteAtlasPainted, AddsAndRepaintsByName) {
  using platform::SpriteAtlas;
  const auto solid = [](uint8_t alpha) {
    return [alpha] { return std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize * 4, alpha); };
  };
  ASSERT_TRUE(SpriteAtlas::AddPainted("Test/Painted", solid(255)));
  const size_t count = SpriteAtlas::Get().sprites().size();
  EXPECT_FLOAT_EQ(SpriteAtlas::Get().AlphaAt("Test/Painted", 0.5f, 0.5f), 1.0f);
  ASSERT_TRUE(SpriteAtlas::AddPainted("Test/Painted", solid(0)));
  EXPECT_EQ(SpriteAtlas::Get().sprites().size(), count);
  EXPECT_FLOAT_EQ(SpriteAtlas::Get().AlphaAt("Test/Painted", 0.5f, 0.5f), 0.0f);
  EXPECT_GT(SpriteAtlas::Get().AlphaAt("Circle", 0.5f, 0.5f), 0.99f) << "a neighbour was painted over";
}

}  // namespace
