/*
 * Builds and serves the sprite atlas. Construction only lists the sprites and gives each a cell;
 * the first call that needs pixels or alpha runs PaintAll, which evaluates the distance functions
 * for every cell on several threads and then extracts the alpha plane. AddPainted appends or
 * replaces a sprite, painting it at once if the atlas is already painted. One index ties
 * everything together: a sprite's position in sprites_ is its cell, its slot in painters_ and
 * footprints_, and, for the built-in ones, its position in Definitions(). The mutex guards
 * painting and what it fills, so the private helpers expect it to be held already.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/SignedDistance.h"
#include "platform/ui/SpritePictures.h"

namespace platform {
namespace {

using namespace sdf;  // NOLINT(google-build-using-namespace): the pictures are written in its words

constexpr float kPi = 3.14159265358979f;
// Threads that paint the cells, the calling one included.
constexpr unsigned kPaintThreads = 8;

// Walks round the centre alternating outer and inner radius, starting straight up. With 5 points
// it yields 10 vertices, 36 degrees apart.
std::vector<Vec2> StarPoints(int points, float outer, float inner, Vec2 c) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = i % 2 ? inner : outer;
    v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}

using Layer = SpriteLayer;
using Painter = std::function<std::vector<Layer>(Vec2)>;

Vec4 White() { return Vec4(1.0f); }
// One white layer. Distances are negative inside, so a constant -1 covers the whole cell.
std::vector<Layer> Shape(float d) { return {{d, White()}}; }

// A built-in sprite before it has a cell. The painter maps a point in -1..1 across the cell to
// layers listed bottom first, each a signed distance and a colour.
struct SpriteDef {
  std::string name;
  float border;
  Painter paint;
  Vec2 round{0.0f};
};

// A disc (ring radius and half-width equal) or a ring, painted from the same numbers the
// renderer draws it with.
SpriteDef Round(const std::string& name, float radius, float halfWidth) {
  // For the disc the distance is 0 at the exact centre, which would give half cover, but no pixel
  // centre falls there: the nearest lie about 0.011 away, where the distance is -0.011 and the
  // cover clamps to 1.
  return {name, 0, [=](Vec2 p) { return Shape(std::abs(glm::length(p) - radius) - halfWidth); },
          Vec2(radius, halfWidth)};
}

std::vector<SpriteDef> Shapes();

// The order here fixes each sprite's cell. It is called once to place the sprites and again in
// PaintAll to paint them, so it must return the same list both times.
std::vector<SpriteDef> Definitions() {
  std::vector<SpriteDef> defs = Shapes();
  for (SpritePicture& picture : PictureSprites()) defs.push_back({picture.name, 0, std::move(picture.paint)});
  return defs;
}

std::vector<SpriteDef> Shapes() {
  // The fruit painters capture these by value, because they run long after this function has
  // returned.
  const Vec4 orange(1.0f, 0.55f, 0.08f, 1), orangeDark(0.85f, 0.36f, 0.02f, 1), leaf(0.3f, 0.7f, 0.2f, 1);
  const Vec4 yellow(1.0f, 0.88f, 0.25f, 1), brown(0.45f, 0.3f, 0.12f, 1);
  return {
      {"", 0, [](Vec2) { return Shape(-1.0f); }},
      {"Rounded", 40, [](Vec2 p) { return Shape(RoundBox(p, Vec2(0), Vec2(0.98f), 0.55f)); }},
      {"RoundedFrame", 40, [](Vec2 p) { return Shape(std::abs(RoundBox(p, Vec2(0), Vec2(0.9f), 0.5f)) - 0.07f); }},
      {"Pill", 60, [](Vec2 p) { return Shape(RoundBox(p, Vec2(0), Vec2(0.98f), 0.97f)); }},
      Round("Circle", 0.48f, 0.48f),
      Round("Ring", 0.84f, 0.1f),
      {"Glow", 0,
       [](Vec2 p) {
         // The layer fills the cell and the alpha carries the picture: 1 at the centre, 0.25
         // halfway out, 0 from radius 1. Without the max, the corners beyond radius 1 would square
         // a negative number and light up again.
         return std::vector<Layer>{{-1.0f, Vec4(1, 1, 1, std::pow(std::max(0.0f, 1.0f - glm::length(p)), 2.0f))}};
       }},
      {"Vignette", 0,
       [](Vec2 p) {
         // Clear up to a weighted radius of 0.45, then rising to full at 1.2. Narrowing x makes
         // the clear area wider than tall: the middle of a side edge gets about 0.22, the middle
         // of the top edge about 0.54.
         const float a = std::clamp((glm::length(p * Vec2(0.8f, 1.0f)) - 0.45f) / 0.75f, 0.0f, 1.0f);
         return std::vector<Layer>{{-1.0f, Vec4(1, 1, 1, a * a)}};
       }},
      {"GradientV", 0,
       [](Vec2 p) {
         return std::vector<Layer>{{-1.0f, Vec4(1, 1, 1, (p.y + 1.0f) * 0.5f)}};
       }},
      {"Knob", 0,
       [](Vec2 p) {
         // The white disc is shifted up and left but stays inside the grey one (0.17 + 0.72 is
         // less than 0.94), which leaves a rim that is thicker at the lower right.
         return std::vector<Layer>{{Circle(p, Vec2(0), 0.94f), Vec4(0.8f, 0.8f, 0.85f, 1)},
                                   {Circle(p, Vec2(-0.12f, 0.12f), 0.72f), White()}};
       }},
      {"JoystickBase", 0,
       [](Vec2 p) {
         // Taking the absolute distance turns the circle into a band from 0.78 to 0.94; the four
         // arrowheads end at 0.7, so a gap remains.
         float d = std::abs(Circle(p, Vec2(0), 0.86f)) - 0.08f;
         for (int i = 0; i < 4; ++i) {
           const float a = static_cast<float>(i) * kPi * 0.5f;
           const Vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
           d = Union(d, Polygon(p, {dir * 0.7f, dir * 0.52f + side * 0.12f, dir * 0.52f - side * 0.12f}));
         }
         return Shape(d);
       }},
      {"Fist", 0,
       [](Vec2 p) {
         float d = RoundBox(p, Vec2(0.05f, -0.15f), Vec2(0.6f, 0.5f), 0.25f);
         for (int i = 0; i < 4; ++i) d = Union(d, Circle(p, Vec2(-0.42f + 0.3f * static_cast<float>(i), 0.42f), 0.2f));
         d = Union(d, Segment(p, Vec2(-0.65f, 0.0f), Vec2(-0.2f, -0.25f), 0.17f));
         return Shape(d);
       }},
      {"Boot", 0,
       [](Vec2 p) {
         float d = RoundBox(p, Vec2(-0.25f, 0.2f), Vec2(0.35f, 0.65f), 0.15f);
         d = Union(d, RoundBox(p, Vec2(0.15f, -0.55f), Vec2(0.75f, 0.28f), 0.25f));
         return Shape(Cut(d, Box(p, Vec2(0.0f, -0.92f), Vec2(1.0f, 0.08f))));
       }},
      {"Hand", 0,
       [](Vec2 p) {
         float d = RoundBox(p, Vec2(0.0f, -0.35f), Vec2(0.5f, 0.45f), 0.25f);
         for (int i = 0; i < 4; ++i) {
           const float x = -0.36f + 0.24f * static_cast<float>(i);
           // Finger centres are 0.24 apart and each finger is 0.22 wide, leaving a gap of 0.02,
           // little more than one cell pixel. A thicker finger would merge with its neighbours.
           d = Union(d, Segment(p, Vec2(x, -0.1f), Vec2(x, 0.55f + (i == 1 || i == 2 ? 0.15f : 0.0f)), 0.11f));
         }
         d = Union(d, Segment(p, Vec2(0.4f, -0.35f), Vec2(0.8f, 0.05f), 0.12f));
         return Shape(d);
       }},
      {"Up", 0,
       [](Vec2 p) {
         return Shape(Polygon(p, {{0.0f, 0.85f},
                                  {0.75f, 0.05f},
                                  {0.3f, 0.05f},
                                  {0.3f, -0.8f},
                                  {-0.3f, -0.8f},
                                  {-0.3f, 0.05f},
                                  {-0.75f, 0.05f}}));
       }},
      {"Shield", 0,
       [](Vec2 p) {
         return Shape(Polygon(
             p, {{0.0f, 0.9f}, {0.75f, 0.65f}, {0.7f, -0.05f}, {0.0f, -0.9f}, {-0.7f, -0.05f}, {-0.75f, 0.65f}}));
       }},
      {"Star", 0, [](Vec2 p) { return Shape(Polygon(p, StarPoints(5, 0.95f, 0.42f, Vec2(0, -0.05f)))); }},
      {"Burst", 0, [](Vec2 p) { return Shape(Polygon(p, StarPoints(10, 0.98f, 0.62f, Vec2(0)))); }},
      {"Pause", 0,
       [](Vec2 p) {
         return Shape(Union(RoundBox(p, Vec2(-0.33f, 0), Vec2(0.2f, 0.75f), 0.08f),
                            RoundBox(p, Vec2(0.33f, 0), Vec2(0.2f, 0.75f), 0.08f)));
       }},
      {"Play", 0,
       [](Vec2 p) {
         // Subtracting from a distance moves the outline outwards and rounds its corners, so the
         // right tip ends near 0.85.
         return Shape(Polygon(p, {{-0.55f, 0.8f}, {0.8f, 0.0f}, {-0.55f, -0.8f}}) - 0.05f);
       }},
      {"Close", 0,
       [](Vec2 p) {
         return Shape(Union(Segment(p, Vec2(-0.6f), Vec2(0.6f), 0.16f),
                            Segment(p, Vec2(-0.6f, 0.6f), Vec2(0.6f, -0.6f), 0.16f)));
       }},
      {"Check", 0,
       [](Vec2 p) {
         return Shape(Union(Segment(p, Vec2(-0.7f, 0.0f), Vec2(-0.2f, -0.55f), 0.15f),
                            Segment(p, Vec2(-0.2f, -0.55f), Vec2(0.75f, 0.6f), 0.15f)));
       }},
      {"Arrow", 0,
       [](Vec2 p) {
         return Shape(Polygon(p, {{0.85f, 0.0f},
                                  {0.05f, 0.75f},
                                  {0.05f, 0.3f},
                                  {-0.8f, 0.3f},
                                  {-0.8f, -0.3f},
                                  {0.05f, -0.3f},
                                  {0.05f, -0.75f}}));
       }},
      {"ArrowLeft", 0,
       [](Vec2 p) {
         return Shape(Polygon(p, {{-0.85f, 0.0f},
                                  {-0.05f, -0.75f},
                                  {-0.05f, -0.3f},
                                  {0.8f, -0.3f},
                                  {0.8f, 0.3f},
                                  {-0.05f, 0.3f},
                                  {-0.05f, 0.75f}}));
       }},
      {"Heart", 0,
       [](Vec2 p) {
         const float d = Union(Union(Circle(p, Vec2(-0.4f, 0.3f), 0.45f), Circle(p, Vec2(0.4f, 0.3f), 0.45f)),
                               Polygon(p, {{-0.82f, 0.15f}, {0.82f, 0.15f}, {0.0f, -0.85f}}));
         return Shape(d);
       }},
      {"Lock", 0,
       [](Vec2 p) {
         const float body = RoundBox(p, Vec2(0, -0.3f), Vec2(0.65f, 0.5f), 0.12f);
         const float shackle = std::abs(Circle(p, Vec2(0, 0.3f), 0.38f)) - 0.12f;
         return Shape(Union(body, Cut(shackle, Box(p, Vec2(0, -0.2f), Vec2(1.0f, 0.5f)))));
       }},
      {"Gear", 0,
       [](Vec2 p) {
         const float a = std::atan2(p.y, p.x);
         // cos(8a) is positive over eight arcs, which gives eight teeth of radius 0.84 with 0.7
         // between them. The radius jumps at the sides of a tooth, so those sides are hard steps;
         // only the arcs are smoothed.
         const float teeth = 0.7f + 0.14f * (std::cos(a * 8.0f) > 0.0f ? 1.0f : 0.0f);
         return Shape(Cut(glm::length(p) - teeth, Circle(p, Vec2(0), 0.3f)));
       }},
      {"Sound", 0,
       [](Vec2 p) {
         float d = Polygon(
             p, {{-0.8f, 0.25f}, {-0.4f, 0.25f}, {0.1f, 0.7f}, {0.1f, -0.7f}, {-0.4f, -0.25f}, {-0.8f, -0.25f}});
         // A ring round (0.1, 0) whose part left of x = 0.1 is cut away, leaving the half that
         // faces right.
         const float wave =
             Cut(std::abs(Circle(p, Vec2(0.1f, 0), 0.55f)) - 0.08f, Box(p, Vec2(-0.5f, 0), Vec2(0.6f, 1.0f)));
         return Shape(Union(d, wave));
       }},
      {"Music", 0,
       [](Vec2 p) {
         float d = Circle(p, Vec2(-0.35f, -0.5f), 0.3f);
         d = Union(d, Circle(p, Vec2(0.5f, -0.35f), 0.3f));
         d = Union(d, Segment(p, Vec2(-0.1f, -0.5f), Vec2(-0.1f, 0.75f), 0.08f));
         d = Union(d, Segment(p, Vec2(0.75f, -0.35f), Vec2(0.75f, 0.85f), 0.08f));
         d = Union(d, Segment(p, Vec2(-0.1f, 0.75f), Vec2(0.75f, 0.85f), 0.12f));
         return Shape(d);
       }},
      {"Portrait", 0,
       [](Vec2 p) {
         return Shape(Union(Circle(p, Vec2(0, 0.3f), 0.42f),
                            Cut(Circle(p, Vec2(0, -1.05f), 0.85f), Box(p, Vec2(0, -1.5f), Vec2(1.0f, 0.55f)))));
       }},
      // Parts of a speaker's portrait, all drawn in one frame so that they stack: the head
      // sits at (0, 0.18) with radius 0.46, the shoulders fill the bottom of the cell.
      {"FaceShoulders", 0,
       [](Vec2 p) {
         return Shape(
             Cut(RoundBox(p, Vec2(0, -0.98f), Vec2(0.82f, 0.48f), 0.38f), Box(p, Vec2(0, -1.5f), Vec2(1.0f, 0.5f))));
       }},
      {"FaceHead", 0,
       [](Vec2 p) {
         // The neck runs from -0.56 to -0.16, so it overlaps both the head, which ends at -0.28,
         // and the shoulders, which start at -0.5. Moving any of them can open a gap in the
         // stacked portrait.
         return Shape(Union(Circle(p, Vec2(0, 0.18f), 0.46f), Box(p, Vec2(0, -0.36f), Vec2(0.15f, 0.2f))));
       }},
      {"FaceFeatures", 0,
       [](Vec2 p) {
         float d = Union(Circle(p, Vec2(-0.17f, 0.2f), 0.06f), Circle(p, Vec2(0.17f, 0.2f), 0.06f));
         d = Union(d, Segment(p, Vec2(-0.26f, 0.33f), Vec2(-0.09f, 0.31f), 0.025f));
         d = Union(d, Segment(p, Vec2(0.09f, 0.31f), Vec2(0.26f, 0.33f), 0.025f));
         return Shape(Union(d, Segment(p, Vec2(-0.1f, -0.02f), Vec2(0.1f, -0.02f), 0.03f)));
       }},
      {"HairShort", 0,
       [](Vec2 p) { return Shape(Cut(Circle(p, Vec2(0, 0.22f), 0.5f), Box(p, Vec2(0, -0.28f), Vec2(1.0f, 0.62f)))); }},
      {"HairSpiky", 0,
       [](Vec2 p) {
         // The cap is a circle slightly larger and higher than the head's, kept only above y =
         // 0.34. HairShort, HairBun and HairPonytail repeat the same numbers, so a change to the
         // head's size or place concerns all four.
         const float cap = Cut(Circle(p, Vec2(0, 0.22f), 0.5f), Box(p, Vec2(0, -0.28f), Vec2(1.0f, 0.62f)));
         return Shape(Union(cap, Polygon(p, {{-0.5f, 0.4f},
                                             {-0.42f, 0.82f},
                                             {-0.22f, 0.6f},
                                             {0.0f, 0.95f},
                                             {0.2f, 0.62f},
                                             {0.44f, 0.84f},
                                             {0.5f, 0.4f}})));
       }},
      {"HairMohawk", 0, [](Vec2 p) { return Shape(RoundBox(p, Vec2(0, 0.6f), Vec2(0.13f, 0.32f), 0.11f)); }},
      {"HairLongBack", 0, [](Vec2 p) { return Shape(RoundBox(p, Vec2(0, -0.02f), Vec2(0.58f, 0.66f), 0.45f)); }},
      {"HairBun", 0,
       [](Vec2 p) {
         const float cap = Cut(Circle(p, Vec2(0, 0.22f), 0.5f), Box(p, Vec2(0, -0.28f), Vec2(1.0f, 0.62f)));
         return Shape(Union(cap, Circle(p, Vec2(0, 0.78f), 0.18f)));
       }},
      {"HairPonytail", 0,
       [](Vec2 p) {
         const float cap = Cut(Circle(p, Vec2(0, 0.22f), 0.5f), Box(p, Vec2(0, -0.28f), Vec2(1.0f, 0.62f)));
         return Shape(Union(cap, Segment(p, Vec2(0.45f, 0.45f), Vec2(0.66f, -0.05f), 0.13f)));
       }},
      {"Beard", 0,
       [](Vec2 p) { return Shape(Cut(Circle(p, Vec2(0, 0.12f), 0.48f), Box(p, Vec2(0, 0.6f), Vec2(1.0f, 0.52f)))); }},
      {"Headband", 0,
       [](Vec2 p) {
         // The larger of two distances is their intersection: a band from y 0.42 to 0.58, trimmed
         // to a circle just 0.01 wider than the head so that its ends follow the skull.
         return Shape(std::max(Box(p, Vec2(0, 0.5f), Vec2(0.6f, 0.08f)), Circle(p, Vec2(0, 0.18f), 0.47f)));
       }},
      {"Orange", 0,
       [=](Vec2 p) {
         return std::vector<Layer>{{Circle(p, Vec2(0, -0.08f), 0.82f), orangeDark},
                                   {Circle(p, Vec2(-0.05f, -0.03f), 0.72f), orange},
                                   {Circle(p, Vec2(-0.3f, 0.25f), 0.16f), Vec4(1.0f, 0.85f, 0.6f, 1)},
                                   {Segment(p, Vec2(0.05f, 0.7f), Vec2(0.45f, 0.92f), 0.12f), leaf}};
       }},
      {"Banana", 0,
       [=](Vec2 p) {
         // What is left of one disc after a second, higher one is cut from it. On the centre line
         // the crescent spans y -0.55 to -0.10.
         const float crescent = Cut(Circle(p, Vec2(0.0f, 0.35f), 0.9f), Circle(p, Vec2(0.0f, 0.75f), 0.85f));
         return std::vector<Layer>{{crescent, yellow},
                                   {Circle(p, Vec2(-0.78f, 0.05f), 0.1f), brown},
                                   {Circle(p, Vec2(0.78f, 0.05f), 0.1f), brown}};
       }},
  };
}

// Clamping comes first because a value outside 0..255 would wrap in the cast. Rounds to nearest:
// 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Layers paint over each other; each is anti-aliased over about one pixel of its edge.
void Paint(const Painter& paint, int cell, std::vector<uint8_t>& pixels) {
  // Cells fill row by row: cell 18 is column 2 of row 1, so its corner is at pixel (256, 128).
  // Writes stay inside that square, which lets several threads paint into the same buffer.
  const int cx = (cell % SpriteAtlas::kColumns) * SpriteAtlas::kCell;
  const int cy = (cell / SpriteAtlas::kColumns) * SpriteAtlas::kCell;
  const float px = 2.0f / static_cast<float>(SpriteAtlas::kCell);
  for (int y = 0; y < SpriteAtlas::kCell; ++y) {
    for (int x = 0; x < SpriteAtlas::kCell; ++x) {
      // Samples at pixel centres, so x runs from -0.992 to 0.992 and the first row is the bottom
      // of the picture.
      const Vec2 p((static_cast<float>(x) + 0.5f) * px - 1.0f, (static_cast<float>(y) + 0.5f) * px - 1.0f);
      // Clear pixels stay white, not black, so filtering across a white shape's edge does not
      // darken it.
      Vec4 out(1, 1, 1, 0);
      for (const Layer& l : paint(p)) {
        // Cover is 0.5 on the edge itself, and reaches 1 half a pixel inside and 0 half a pixel
        // outside.
        const float cover = std::clamp(0.5f - l.d / px, 0.0f, 1.0f) * l.color.a;
        const float a = cover + out.a * (1.0f - cover);
        // Blends the layer over what is there. Colours are stored without alpha multiplied in,
        // hence the division by the combined alpha; the test avoids 0 / 0 where nothing has been
        // painted.
        if (a > 0.0f) out = Vec4((Vec3(l.color) * cover + Vec3(out) * out.a * (1.0f - cover)) / a, a);
      }
      const size_t i = (static_cast<size_t>(cy + y) * SpriteAtlas::kSize + static_cast<size_t>(cx + x)) * 4;
      pixels[i] = ToByte(out.r);
      pixels[i + 1] = ToByte(out.g);
      pixels[i + 2] = ToByte(out.b);
      pixels[i + 3] = ToByte(out.a);
    }
  }
}

}  // namespace

SpriteAtlas::SpriteAtlas() {
  // Every cell reserved, so a sprite found stays where it is when others are added.
  sprites_.reserve(static_cast<size_t>(kColumns) * kRows);
  const auto defs = Definitions();
  assert(defs.size() <= static_cast<size_t>(kColumns * kRows) && "the sprite atlas has no cell left");
  for (const SpriteDef& def : defs) sprites_.push_back({def.name, {}, def.border, def.round});
  // An empty painter marks a built-in shape; PaintAll then takes the painter from Definitions()
  // instead.
  painters_.resize(sprites_.size());
  // Has to follow the last push_back, since each v depends on the total number of rows.
  PlaceAll();
}

// Rounds up, so 16 sprites take one row and 17 take two. It takes no lock because PaintAll, Grow
// and other callers already hold the mutex, which cannot be locked twice by one thread.
int SpriteAtlas::Rows() const { return std::max(1, static_cast<int>((sprites_.size() + kColumns - 1) / kColumns)); }

int SpriteAtlas::height() const {
  std::lock_guard lock(mutex_);
  return Rows() * kCell;
}

Vec2 SpriteAtlas::shapeScale() const {
  // Atlas coordinates times the image size are pixels, and one pixel is 2/128. Half a cell in u is
  // 1/32, or 64 pixels, which comes out as 1. The y factor changes whenever a row is added.
  return Vec2(static_cast<float>(kSize), static_cast<float>(height())) * kShapeTexel;
}

void SpriteAtlas::PlaceAll() {
  // Copies only the rectangle, so each sprite keeps its own border and round values and the zero
  // border passed here has no effect.
  for (size_t i = 0; i < sprites_.size(); ++i) sprites_[i].uv = CellInfo(i, sprites_[i].name, 0.0f).uv;
}

SpriteInfo SpriteAtlas::CellInfo(size_t cell, const std::string& name, float border) const {
  const int c = static_cast<int>(cell);
  const float height = static_cast<float>(Rows() * kCell);
  const Vec2 size(1.0f / static_cast<float>(kColumns), static_cast<float>(kCell) / height);
  // With three rows in use, cell 18 is column 2 of row 1 and starts at (2/16, 1/3).
  const Vec2 min(static_cast<float>(c % kColumns) * size.x, static_cast<float>(c / kColumns) * size.y);
  // Half a pixel in from the cell's edge, so filtering never reads the neighbour.
  const Vec2 inset(0.5f / static_cast<float>(kSize), 0.5f / height);
  // The rectangle runs from the centre of the cell's first pixel to the centre of its last, so it
  // spans 127 pixels, not 128.
  return {name, {min + inset, min + size - inset}, border};
}

// Called with the mutex held and the alpha plane allocated.
void SpriteAtlas::PaintCell(size_t cell) const {
  // A footprint is derived from the old alpha, so it is dropped before repainting; pointers handed
  // out for this sprite end here.
  if (cell < footprints_.size()) footprints_[cell].reset();
  // The painter runs under the mutex, so it must not call atlas methods that lock it, such as
  // height() or pixels(), or it would deadlock.
  const std::vector<uint8_t> rgba = painters_[cell]();
  const size_t row = static_cast<size_t>(kCell) * 4;
  if (rgba.size() != row * kCell) return;  // a painter's bug; the cell stays clear
  const size_t cx = (cell % kColumns) * kCell, cy = (cell / kColumns) * kCell;
  for (size_t y = 0; y < static_cast<size_t>(kCell); ++y) {
    const size_t at = (cy + y) * kSize + cx;
    // Once the colours are released only the alpha plane is kept up to date.
    if (!pixels_.empty()) {
      std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(at * 4));
    }
    for (size_t x = 0; x < static_cast<size_t>(kCell); ++x) alpha_[at + x] = rgba[y * row + x * 4 + 3];
  }
}

// Called with the mutex held.
void SpriteAtlas::PaintAll() const {
  // Painting takes longer than the rest of a headless start, which never draws; a window's
  // start waits for it, so the cells are shared out between threads (each cell is painted
  // from its own inputs into its own pixels).
  const size_t area = static_cast<size_t>(kSize) * static_cast<size_t>(Rows() * kCell);
  pixels_.assign(area * 4, 0);
  alpha_.assign(area, 0);
  const auto defs = Definitions();
  // Threads draw the next index from this counter, so each cell is painted exactly once and a slow
  // cell does not hold up the others.
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < sprites_.size(); i = next++) {
      // A stored painter wins over the built-in shape, which is how AddPainted can replace a
      // sprite of the same name.
      if (painters_[i]) {
        PaintCell(i);
      } else if (i < defs.size()) {
        Paint(defs[i].paint, static_cast<int>(i), pixels_);
      }
    }
  };
  // hardware_concurrency() may return 0 when the count is unknown; the clamp makes that 1, so no
  // helper starts and the caller paints alone. With 16 cores it gives 7 helpers plus the caller.
  const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, kPaintThreads) - 1;
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  // Built-in shapes write only colours, so the alpha plane is taken from the finished image, after
  // all threads have joined.
  for (size_t i = 0; i < area; ++i) alpha_[i] = pixels_[i * 4 + 3];
  painted_ = true;
}

const std::vector<uint8_t>& SpriteAtlas::pixels() const {
  std::lock_guard lock(mutex_);
  // Tests the buffer and not painted_, because after a release the atlas still counts as painted
  // but has no colours to return.
  if (pixels_.empty()) PaintAll();
  return pixels_;
}

void SpriteAtlas::ReleasePixels() {
  SpriteAtlas& atlas = Instance();
  std::lock_guard lock(atlas.mutex_);
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  // painted_ stays true, so hit tests go on using the alpha plane.
  std::vector<uint8_t>().swap(atlas.pixels_);
}

SpriteAtlas& SpriteAtlas::Instance() {
  static SpriteAtlas atlas;
  return atlas;
}

const SpriteAtlas& SpriteAtlas::Get() { return Instance(); }

bool SpriteAtlas::AddPainted(const std::string& name, CellPainter paint) {
  SpriteAtlas& atlas = Instance();
  std::lock_guard lock(atlas.mutex_);
  size_t cell = 0;
  while (cell < atlas.sprites_.size() && atlas.sprites_[cell].name != name) ++cell;
  if (cell == atlas.sprites_.size()) {
    // Besides the image limit, this keeps push_back within the reserved capacity, so pointers
    // returned by Find stay valid.
    if (cell >= static_cast<size_t>(kColumns) * kRows) return false;
    const int rows = atlas.Rows();
    // Released colours sit in a renderer's texture of the old height, where a taller image's
    // v would misplace every sprite.
    const bool released = atlas.painted_ && atlas.pixels_.empty();
    // An index divisible by 16 starts a new row; other new sprites fit beside existing ones and
    // leave the height alone.
    if (released && cell % kColumns == 0) return false;
    // The sprite must be in the list before Rows() is asked again, as the row count comes from the
    // list's size.
    atlas.sprites_.push_back({name, {}, 0.0f});
    atlas.painters_.emplace_back();
    if (atlas.Rows() != rows) atlas.Grow();
    // Grow places every sprite, but it runs only for a new row, so the new one is placed here in
    // either case.
    atlas.sprites_.back().uv = atlas.CellInfo(cell, name, 0.0f).uv;
  }
  // Kept even after painting, because pixels() calls it again following a release. Whatever the
  // painter captures must stay valid that long.
  atlas.painters_[cell] = std::move(paint);
  if (atlas.painted_) atlas.PaintCell(cell);
  return true;
}

// A new row goes below the others, so the painted cells keep their bytes; only the v of
// every sprite changes with the height.
void SpriteAtlas::Grow() {
  const size_t area = static_cast<size_t>(kSize) * static_cast<size_t>(Rows() * kCell);
  // An unpainted atlas has no buffers to extend; PaintAll sizes them later. The width is fixed, so
  // added bytes form whole rows at the end.
  if (!pixels_.empty()) pixels_.resize(area * 4, 0);
  if (painted_) alpha_.resize(area, 0);
  PlaceAll();
}

// Exact match by linear search. The pointer stays good as sprites are added, though the rectangle
// it shows can change when the atlas grows.
const SpriteInfo* SpriteAtlas::Find(const std::string& name) const {
  for (const SpriteInfo& s : sprites_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

float SpriteAtlas::AlphaAt(const std::string& name, float u, float v) const {
  const SpriteInfo* s = Find(name);
  if (!s) return 0.0f;
  std::lock_guard lock(mutex_);
  if (!painted_) PaintAll();
  const int height = Rows() * kCell;
  // The rectangle is read under the lock, since Grow may rewrite it. In cell 0, u = 0 lands on
  // pixel 0 and u = 1 on pixel 127.
  const Vec2 uv = s->uv.min + s->uv.size() * Vec2(std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
  const int x = std::min(kSize - 1, static_cast<int>(uv.x * kSize));
  const int y = std::min(height - 1, static_cast<int>(uv.y * static_cast<float>(height)));
  return static_cast<float>(alpha_[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)]) / 255.0f;
}

const SpriteFootprint* SpriteAtlas::Footprint(const std::string& name) const {
  const SpriteInfo* s = Find(name);
  if (!s) return nullptr;
  std::lock_guard lock(mutex_);
  if (!painted_) PaintAll();
  // Sprites lie contiguously in cell order, so the offset from the first one is the cell number.
  const auto cell = static_cast<size_t>(s - sprites_.data());
  // Footprints are held by pointer, so enlarging this vector does not move those already handed
  // out.
  if (footprints_.size() <= cell) footprints_.resize(cell + 1);
  if (!footprints_[cell]) {
    const size_t cx = (cell % kColumns) * kCell, cy = (cell / kColumns) * kCell;
    // Passes the cell's first alpha byte with the atlas width as stride, so the cell is read in
    // place without a copy.
    footprints_[cell] = std::make_unique<SpriteFootprint>(SpriteFootprint::Of(&alpha_[cy * kSize + cx], kCell, kSize));
  }
  return footprints_[cell].get();
}

}  // namespace platform
