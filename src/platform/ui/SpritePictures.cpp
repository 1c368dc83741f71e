/*
 * Paints faces and banners from stacked signed-distance shapes, worked out afresh for each point
 * asked about. PictureSprites pairs a name with a closure over one table row; calling the closure
 * runs PaintFace or PaintBanner, which list their layers from back to front, each with its colour.
 * A distance below 0 is inside a shape, and a constant 1 stands for a shape that is absent. The
 * tables are built on first use and only read after that, so one call leaves nothing behind for
 * the next.
 */
#include "platform/ui/SpritePictures.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/SignedDistance.h"

namespace platform {
namespace {

using namespace sdf;  // NOLINT(google-build-using-namespace): the pictures are written in its words

// Takes 0xRRGGBB and gives channels in 0..1 with alpha 1: 0xff9a1f becomes about (1, 0.60, 0.12).
Vec4 Rgb(unsigned hex) {
  return Vec4(static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
              static_cast<float>(hex & 0xFF) / 255.0f, 1.0f);
}

// ---- faces ----

enum class Hair { Crop, Spikes, Long, Bun, Cap, Mohawk, Bald };
enum class Eyes { Dots, Shades, Narrow };

// The table rows fill this by position, so the field order here is the column order of Avatars and
// Rivals.
struct Face {
  unsigned backdrop, skin, hair, top;
  Hair style;
  Eyes eyes;
  bool beard;
  bool grin;
};

float HeadShape(Vec2 p) { return Ellipse(p, Vec2(0.0f, 0.12f), Vec2(0.46f, 0.52f)); }

// Hair drawn behind the head (long hair) and over it (the rest).
float HairBehind(const Face& f, Vec2 p) {
  if (f.style != Hair::Long) return 1.0f;
  return Union(RoundBox(p, Vec2(0.0f, -0.05f), Vec2(0.58f, 0.55f), 0.3f), Circle(p, Vec2(0.0f, 0.25f), 0.58f));
}

// Long hair gets the plain scalp here on top of its HairBehind shape, so it shows both behind the
// head and over the forehead.
float HairOver(const Face& f, Vec2 p) {
  // The box spans y -0.75 to 0.35, so cutting it away leaves only the part of the circle above y
  // 0.35. That part reaches y 0.72, a little over the head's top at 0.64.
  const float scalp = Cut(Circle(p, Vec2(0.0f, 0.2f), 0.52f), Box(p, Vec2(0.0f, -0.2f), Vec2(1.0f, 0.55f)));
  switch (f.style) {
    case Hair::Crop:
    case Hair::Long:
      return scalp;
    case Hair::Spikes: {
      float d = scalp;
      for (int i = 0; i < 5; ++i) {
        const float x = -0.4f + 0.2f * static_cast<float>(i);
        // The tips fan out from the roots: the root at x 0.4 leads to a tip at x 0.52, y 0.86,
        // about 1.0 from the centre. PaintFace trims whatever passes radius 0.88.
        d = Union(d, Segment(p, Vec2(x, 0.5f), Vec2(x * 1.3f, 0.86f), 0.08f));
      }
      return d;
    }
    case Hair::Bun:
      return Union(scalp, Circle(p, Vec2(0.0f, 0.8f), 0.2f));
    case Hair::Cap:
      // The dome is what is left above y 0.4. The brim runs from x -0.14 to 0.70, so it sticks out
      // to the right only.
      return Union(Cut(Circle(p, Vec2(0.0f, 0.25f), 0.52f), Box(p, Vec2(0.0f, -0.15f), Vec2(1.0f, 0.55f))),
                   RoundBox(p, Vec2(0.28f, 0.4f), Vec2(0.42f, 0.06f), 0.05f));
    case Hair::Mohawk:
      return RoundBox(p, Vec2(0.0f, 0.62f), Vec2(0.1f, 0.3f), 0.08f);
    case Hair::Bald:
      return 1.0f;
  }
  return 1.0f;
}

float EyesShape(const Face& f, Vec2 p) {
  switch (f.eyes) {
    case Eyes::Dots:
      return Union(Circle(p, Vec2(-0.17f, 0.15f), 0.065f), Circle(p, Vec2(0.17f, 0.15f), 0.065f));
    case Eyes::Shades:
      // The lenses end at x -0.03 and 0.03; the short segment bridges that gap.
      return Union(RoundBox(p, Vec2(-0.18f, 0.15f), Vec2(0.15f, 0.08f), 0.05f),
                   Union(RoundBox(p, Vec2(0.18f, 0.15f), Vec2(0.15f, 0.08f), 0.05f),
                         Segment(p, Vec2(-0.05f, 0.17f), Vec2(0.05f, 0.17f), 0.025f)));
    case Eyes::Narrow:
      return Union(Segment(p, Vec2(-0.24f, 0.15f), Vec2(-0.1f, 0.13f), 0.035f),
                   Segment(p, Vec2(0.1f, 0.13f), Vec2(0.24f, 0.15f), 0.035f));
  }
  return 1.0f;
}

float Mouth(const Face& f, Vec2 p) {
  if (f.grin) {
    // Taking the upper circle from the lower one leaves a crescent, 0.07 thick at the middle (y
    // -0.19 to -0.12). The box then drops its horns above y -0.02.
    return Meet(Cut(Circle(p, Vec2(0.0f, -0.02f), 0.17f), Circle(p, Vec2(0.0f, 0.05f), 0.17f)),
                Box(p, Vec2(0.0f, -0.12f), Vec2(0.2f, 0.1f)));
  }
  return Segment(p, Vec2(-0.1f, -0.12f), Vec2(0.1f, -0.12f), 0.03f);
}

// Gives nine layers at every point, ten with a beard; only the distances vary with the point. The
// backdrop disc is 0.08 smaller than the ink badge, which leaves an ink rim. The front hair is
// held inside the backdrop so that it does not paint over the rim.
std::vector<SpriteLayer> PaintFace(const Face& f, Vec2 p) {
  const Vec4 ink = Rgb(0x1b1420);
  const float badge = Circle(p, Vec2(0.0f), 0.96f);
  const float shoulders = Meet(Ellipse(p, Vec2(0.0f, -1.0f), Vec2(0.8f, 0.55f)), badge);
  std::vector<SpriteLayer> layers = {
      {badge, ink},
      {Circle(p, Vec2(0.0f), 0.88f), Rgb(f.backdrop)},
      {Meet(HairBehind(f, p), badge), Rgb(f.hair)},
      {shoulders, Rgb(f.top)},
      {Meet(RoundBox(p, Vec2(0.0f, -0.42f), Vec2(0.14f, 0.2f), 0.05f), badge), Rgb(f.skin)},
      {HeadShape(p), Rgb(f.skin)},
      {Meet(HairOver(f, p), Circle(p, Vec2(0.0f), 0.88f)), Rgb(f.hair)},
      {EyesShape(f, p), ink},
      {Mouth(f, p), ink},
  };
  if (f.beard) {
    // The beard is painted after the mouth, so it needs the elliptical gap (x -0.14 to 0.14, y
    // -0.21 to -0.07) or it would cover the mouth. Meeting the head shape keeps it from spilling
    // past the chin.
    layers.push_back({Cut(Meet(HeadShape(p), Box(p, Vec2(0.0f, -0.3f), Vec2(0.6f, 0.22f))),
                          Ellipse(p, Vec2(0.0f, -0.14f), Vec2(0.14f, 0.07f))),
                      Rgb(f.hair)});
  }
  return layers;
}

// A row's index becomes the number in its sprite's name, so inserting or moving a row changes the
// face behind every later name.
const std::vector<Face>& Avatars() {
  static const std::vector<Face> faces = {
      {0xff9a1f, 0xf2c39b, 0x3a2417, 0x2d6cdf, Hair::Crop, Eyes::Dots, false, true},
      {0x5cd65c, 0xc98e62, 0x17110c, 0xe8413c, Hair::Long, Eyes::Dots, false, false},
      {0x3fa9f5, 0x8d5a3b, 0x0f0b08, 0xffd21f, Hair::Spikes, Eyes::Narrow, false, true},
      {0xe8413c, 0xf6d2b4, 0xd9a02c, 0x1b1420, Hair::Bun, Eyes::Dots, false, true},
      {0xffd21f, 0x6b4128, 0x17110c, 0x7a3fbf, Hair::Cap, Eyes::Shades, false, false},
      {0x7a3fbf, 0xe9b48a, 0xb8321f, 0x5cd65c, Hair::Mohawk, Eyes::Narrow, false, true},
      {0x1fc7b5, 0xd8a47f, 0x5a5a5a, 0xff9a1f, Hair::Bald, Eyes::Dots, true, false},
      {0xff6fa8, 0xf2c39b, 0x2a1a55, 0x3fa9f5, Hair::Long, Eyes::Shades, false, true},
      {0x9ccf2f, 0xa8714c, 0x3a2417, 0xe8413c, Hair::Crop, Eyes::Narrow, true, true},
  };
  return faces;
}

const std::vector<Face>& Rivals() {
  static const std::vector<Face> faces = {
      {0x8c1f2a, 0xe9b48a, 0x17110c, 0x1b1420, Hair::Spikes, Eyes::Shades, false, false},
      {0x2a4d8c, 0xc98e62, 0xb8321f, 0xffd21f, Hair::Long, Eyes::Narrow, false, true},
      {0x4d2a8c, 0x6b4128, 0x0f0b08, 0xe8413c, Hair::Mohawk, Eyes::Dots, true, false},
      {0x8c6a1f, 0xf6d2b4, 0x5a5a5a, 0x2d6cdf, Hair::Bald, Eyes::Narrow, true, true},
      {0x1f8c6a, 0xd8a47f, 0xd9a02c, 0x7a3fbf, Hair::Bun, Eyes::Shades, false, false},
      {0x8c1f6a, 0x8d5a3b, 0x17110c, 0x5cd65c, Hair::Cap, Eyes::Narrow, false, true},
      {0x5a5a5a, 0xf2c39b, 0x3a2417, 0xff9a1f, Hair::Crop, Eyes::Shades, true, false},
      {0x1f6a8c, 0xa8714c, 0x2a1a55, 0xff6fa8, Hair::Long, Eyes::Dots, false, false},
      {0x6a8c1f, 0xe9b48a, 0xe8413c, 0x1b1420, Hair::Spikes, Eyes::Dots, false, true},
      {0x2a2a2a, 0xc98e62, 0xf0f0f0, 0x3fa9f5, Hair::Mohawk, Eyes::Shades, false, false},
  };
  return faces;
}

// ---- banners of the street crews ----

enum class Stripes { Across, Down, Diagonal, Chevron };
enum class Emblem { Star, Disc, Fruit, Crown, Bolt, Fist, Ring, None };

struct Banner {
  unsigned a, b, c;  // field colours, first to last stripe
  Stripes stripes;
  Emblem emblem;
  unsigned mark;  // the emblem's colour
};

float EmblemShape(Emblem e, Vec2 p) {
  switch (e) {
    case Emblem::Star: {
      float d = 1.0f;
      for (int i = 0; i < 5; ++i) {
        // Starts at a quarter turn, pointing up, and steps by a fifth of a turn.
        const float a = 1.5708f + static_cast<float>(i) * 1.2566f;
        d = Union(d, Segment(p, Vec2(0.0f), Vec2(std::cos(a), std::sin(a)) * 0.32f, 0.07f));
      }
      return d;
    }
    case Emblem::Disc:
      return Circle(p, Vec2(0.0f), 0.26f);
    case Emblem::Fruit:
      return Union(Circle(p, Vec2(0.0f, -0.04f), 0.24f), Segment(p, Vec2(0.02f, 0.2f), Vec2(0.16f, 0.3f), 0.05f));
    case Emblem::Crown:
      return Union(Box(p, Vec2(0.0f, -0.12f), Vec2(0.3f, 0.09f)),
                   Union(Segment(p, Vec2(-0.28f, -0.05f), Vec2(-0.3f, 0.22f), 0.06f),
                         Union(Segment(p, Vec2(0.0f, -0.05f), Vec2(0.0f, 0.28f), 0.06f),
                               Segment(p, Vec2(0.28f, -0.05f), Vec2(0.3f, 0.22f), 0.06f))));
    case Emblem::Bolt:
      return Union(Segment(p, Vec2(0.12f, 0.34f), Vec2(-0.1f, 0.0f), 0.06f),
                   Union(Segment(p, Vec2(-0.1f, 0.0f), Vec2(0.1f, 0.0f), 0.06f),
                         Segment(p, Vec2(0.1f, 0.0f), Vec2(-0.12f, -0.34f), 0.06f)));
    case Emblem::Fist:
      return Union(RoundBox(p, Vec2(0.0f, -0.06f), Vec2(0.24f, 0.2f), 0.08f),
                   Segment(p, Vec2(-0.18f, 0.16f), Vec2(0.18f, 0.16f), 0.08f));
    case Emblem::Ring:
      // The absolute value measures from the circle's line rather than its disc, giving a band
      // between radii 0.18 and 0.30.
      return std::abs(Circle(p, Vec2(0.0f), 0.24f)) - 0.06f;
    case Emblem::None:
      return 1.0f;
  }
  return 1.0f;
}

// Which stripe (0, 1 or 2) a point of the field falls in.
int StripeAt(Stripes s, Vec2 p) {
  // The position across the field, about 0 at the first stripe to 1 at the last.
  float t = 0.0f;
  switch (s) {
    case Stripes::Across:
      // The field is 0.62 high on each side of the middle: y 0.62 gives 0 (top, first stripe) and
      // y -0.62 gives 1.
      t = 0.5f - p.y * 0.5f / 0.62f;
      break;
    case Stripes::Down:
      t = 0.5f + p.x * 0.5f / 0.9f;
      break;
    case Stripes::Diagonal:
      t = 0.5f + (p.x - p.y) * 0.35f;
      break;
    case Stripes::Chevron:
      // Adding |y| pulls the stripe borders left away from the middle line, so the chevrons point
      // right.
      t = 0.5f + (p.x + std::abs(p.y) * 0.8f) * 0.4f;
      break;
  }
  // The clamp matters at the edges: t = 1 gives 3, and a corner such as (0.9, -0.62) on a diagonal
  // passes 1, yet the colour array ends at 2.
  return std::clamp(static_cast<int>(t * 3.0f), 0, 2);
}

std::vector<SpriteLayer> PaintBanner(const Banner& b, Vec2 p) {
  const float field = RoundBox(p, Vec2(0.0f), Vec2(0.9f, 0.62f), 0.08f);
  const unsigned colours[3] = {b.a, b.b, b.c};
  return {
      {RoundBox(p, Vec2(0.0f), Vec2(0.96f, 0.68f), 0.12f), Rgb(0x1b1420)},
      {field, Rgb(colours[StripeAt(b.stripes, p)])},
      {Meet(Circle(p, Vec2(0.0f), 0.36f), field), b.emblem == Emblem::None ? Vec4(0.0f) : Rgb(0x1b1420)},
      {EmblemShape(b.emblem, p), Rgb(b.mark)},
  };
}

const std::vector<Banner>& Banners() {
  static const std::vector<Banner> banners = {
      {0x1b1420, 0xff9a1f, 0x1b1420, Stripes::Across, Emblem::Fruit, 0xff9a1f},
      {0x2d6cdf, 0xf0f0f0, 0x2d6cdf, Stripes::Down, Emblem::Star, 0xffd21f},
      {0xe8413c, 0x1b1420, 0xe8413c, Stripes::Diagonal, Emblem::Bolt, 0xffd21f},
      {0x5cd65c, 0xffd21f, 0x5cd65c, Stripes::Chevron, Emblem::Crown, 0xf0f0f0},
      {0x7a3fbf, 0x7a3fbf, 0xf0f0f0, Stripes::Across, Emblem::Fist, 0xff6fa8},
      {0x1fc7b5, 0x1b1420, 0x1fc7b5, Stripes::Down, Emblem::Ring, 0xf0f0f0},
      {0xffd21f, 0xe8413c, 0xffd21f, Stripes::Across, Emblem::Disc, 0x1b1420},
      {0x5a5a5a, 0x9ccf2f, 0x5a5a5a, Stripes::Diagonal, Emblem::Star, 0x9ccf2f},
      {0xff6fa8, 0x2a1a55, 0x2a1a55, Stripes::Chevron, Emblem::None, 0xf0f0f0},
      {0x8c1f2a, 0xd9a02c, 0x1b1420, Stripes::Down, Emblem::Crown, 0xd9a02c},
  };
  return banners;
}

void AddFaces(const std::string& prefix, const std::vector<Face>& faces, std::vector<SpritePicture>& out) {
  for (size_t i = 0; i < faces.size(); ++i) {
    // The painter keeps its own copy of the row and does not depend on the vector passed in.
    const Face f = faces[i];
    out.push_back({prefix + std::to_string(i), [f](Vec2 p) { return PaintFace(f, p); }});
  }
}

}  // namespace

std::vector<SpritePicture> PictureSprites() {
  std::vector<SpritePicture> out;
  AddFaces("Avatar", Avatars(), out);
  AddFaces("Rival", Rivals(), out);
  const std::vector<Banner>& banners = Banners();
  for (size_t i = 0; i < banners.size(); ++i) {
    const Banner b = banners[i];
    out.push_back({"Flag" + std::to_string(i), [b](Vec2 p) { return PaintBanner(b, p); }});
  }
  return out;
}

}  // namespace platform
