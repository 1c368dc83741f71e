#include "platform/render/FigurePortrait.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FighterFigure.h"
#include "platform/render/FighterLook.h"
#include "platform/render/FigureMesh.h"

namespace platform {
namespace {

// Samples per pixel side: the edges are smoothed by averaging them.
constexpr int kSamples = 2;
constexpr int kN = FigurePortrait::kSize * kSamples;
// A three-quarter view reads as a face better than a flat front one.
constexpr float kYaw = 0.38f;
// Ink hull width in metres: about two pixels at the bust's framing.
constexpr float kInkWidth = 0.009f;
// Half the side of the framed square, metres.
constexpr float kFrame = 0.32f;
// Disc and ring radii in cell units (the cell spans -1..1).
constexpr float kDisc = 0.95f;
constexpr float kRing = 0.07f;

// The key light comes from the viewer's upper left, the way a studio photo is lit.
const Vec3 kLightTravel = glm::normalize(Vec3(0.55f, -0.55f, -0.65f));
const Vec3 kLightColor(1.0f, 0.9f, 0.78f);
const Vec3 kAmbient(0.34f, 0.32f, 0.44f);
const Vec3 kRim(1.0f, 0.66f, 0.42f);
const Vec3 kInk(0.05f, 0.04f, 0.07f);

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The game's toon ramp, seen from straight ahead.
Vec3 ToonShade(const Vec3& base, const Vec3& n) {
  const float ndl = glm::dot(n, -kLightTravel);
  const float band = ndl > 0.55f ? 1.0f : (ndl > 0.05f ? 0.68f : 0.42f);
  const float facing = 1.0f - std::max(n.z, 0.0f);
  const float rim = glm::smoothstep(0.62f, 0.78f, facing) * (ndl > -0.2f ? 0.55f : 0.25f);
  return glm::clamp(base * (kAmbient + kLightColor * band) + kRim * rim * 0.5f, Vec3(0.0f), Vec3(1.0f));
}

Vec3 InkOf(const Vec3& base) { return glm::mix(kInk, base * 0.25f, 0.35f); }

// What a portrait needs of a look: the solids of its turned rest pose and where to frame them.
struct Bust {
  std::vector<FigurePart> parts;
  Vec2 center{0.0f};
  float half = kFrame;  // half the framed square, metres
  Vec3 accent{1.0f};
};

Bust Pose(const FighterLook& look) {
  const Quat turn = glm::angleAxis(kYaw, Vec3(0, 1, 0));
  FigurePose pose;
  for (size_t i = 0; i < pose.size(); ++i) {
    pose[i] = {turn * FighterFigure::RestJoint(static_cast<HumanoidBone>(i), look.female), turn, true};
  }
  Bust bust;
  bust.parts = FighterFigure::Build(look, pose, 1.0f);
  const float headCentre = FighterFigure::RestJoint(HumanoidBone::Head, look.female).y + 0.13f * look.headSize;
  // The head fills the upper half, the shoulders run out at the sides of the disc.
  bust.half = kFrame * std::max(1.0f, look.headSize);
  bust.center = Vec2(0.0f, headCentre - 0.1f * bust.half / kFrame);
  bust.accent = Rgb(look.accent);
  // Legs and shoes stand far below the frame: no need to draw them.
  const float bottom = bust.center.y - bust.half - kInkWidth;
  std::erase_if(bust.parts, [&](const FigurePart& p) { return p.center().y + 0.5f * glm::length(p.size) < bottom; });
  return bust;
}

// A depth-buffered triangle fill over the supersampled square; larger z is nearer. Samples keep
// the nearest surface's colour and normal, shaded once every triangle is in.
class Raster {
 public:
  Raster(Vec2 center, float half) : center_(center), half_(half) {
    if (covered.size() != kCount) {
      color.resize(kCount);
      normal.resize(kCount);
      depth.resize(kCount);
      covered.resize(kCount);
    }
    std::fill(covered.begin(), covered.end(), 0);
  }

  // This thread's samples, until its next portrait.
  static void Release() {
    std::vector<Vec3>().swap(color);
    std::vector<Vec3>().swap(normal);
    std::vector<float>().swap(depth);
    std::vector<uint8_t>().swap(covered);
  }

  Vec3 ToScreen(const Vec3& w) const {
    const float k = static_cast<float>(kN) / (2.0f * half_);
    return {(w.x - center_.x + half_) * k, (w.y - center_.y + half_) * k, w.z};
  }

  // Solids keep their front faces; the ink hull keeps only its back faces, so it shows as a
  // rim around whatever lies in front of it.
  void Triangle(const Vec3 (&s)[3], const Vec3 (&n)[3], const Vec3& base, bool ink) {
    const float area = Edge(s[0], s[1], s[2]);
    if (ink ? area >= 0.0f : area <= 0.0f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(kN - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(kN - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    if (x0 > x1 || y0 > y1) return;
    // Barycentric weights as planes over the screen: w = a x + b y + c.
    const float inv = 1.0f / area;
    const Vec3 a((s[1].y - s[2].y) * inv, (s[2].y - s[0].y) * inv, (s[0].y - s[1].y) * inv);
    const Vec3 b((s[2].x - s[1].x) * inv, (s[0].x - s[2].x) * inv, (s[1].x - s[0].x) * inv);
    const Vec3 origin(Edge(s[1], s[2], Vec3(0.0f)) * inv, Edge(s[2], s[0], Vec3(0.0f)) * inv,
                      Edge(s[0], s[1], Vec3(0.0f)) * inv);
    const Vec3 z(s[0].z, s[1].z, s[2].z);
    const Vec3 inkColor = InkOf(base);
    for (int y = y0; y <= y1; ++y) {
      const float py = static_cast<float>(y) + 0.5f;
      // The row's span inside all three edges, so the loop visits little outside the triangle.
      float lo = static_cast<float>(x0), hi = static_cast<float>(x1) + 1.0f;
      for (int k = 0; k < 3; ++k) {
        const float rest = origin[k] + b[k] * py;  // the weight at x = 0
        if (a[k] > 0.0f) lo = std::max(lo, -rest / a[k]);
        if (a[k] < 0.0f) hi = std::min(hi, -rest / a[k]);
        if (a[k] == 0.0f && rest < 0.0f) hi = lo - 1.0f;
      }
      const int from = std::max(x0, static_cast<int>(std::ceil(lo - 0.5f)) - 1);
      const int to = std::min(x1, static_cast<int>(std::floor(hi - 0.5f)) + 1);
      for (int x = from; x <= to; ++x) {
        const Vec3 w = origin + a * (static_cast<float>(x) + 0.5f) + b * py;
        if (w.x < 0.0f || w.y < 0.0f || w.z < 0.0f) continue;
        const float depthHere = glm::dot(w, z);
        const size_t i = static_cast<size_t>(y) * kN + static_cast<size_t>(x);
        if (covered[i] && depthHere <= depth[i]) continue;
        covered[i] = ink ? 2 : 1;
        depth[i] = depthHere;
        color[i] = ink ? inkColor : base;
        if (!ink) normal[i] = w.x * n[0] + w.y * n[1] + w.z * n[2];
      }
    }
  }

  // The toon ramp on every sample a solid covers.
  void Shade() {
    for (size_t i = 0; i < color.size(); ++i) {
      if (covered[i] == 1) color[i] = ToonShade(color[i], glm::normalize(normal[i]));
    }
  }

  // Kept from one portrait to the next: fresh pages cost more than the drawing. Only the
  // coverage is cleared; the rest of a sample is written before it is read.
  static constexpr size_t kCount = static_cast<size_t>(kN) * kN;
  static inline thread_local std::vector<Vec3> color;
  static inline thread_local std::vector<Vec3> normal;
  static inline thread_local std::vector<float> depth;
  static inline thread_local std::vector<uint8_t> covered;  // 0 none, 1 solid, 2 ink

 private:
  static float Edge(const Vec3& a, const Vec3& b, const Vec3& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  }
  Vec2 center_;
  float half_;
};

// Each vertex of the baked figure moved into the world by its part's matrix, as the figure
// vertex stage moves it; `push` pushes it out along its normal (the ink hull).
void DrawFigure(const FigureMesh& figure, const std::vector<Mat4>& matrices, Raster& raster, bool ink) {
  const std::vector<Vertex>& vs = figure.mesh.vertices;
  std::vector<Vec3> screen(vs.size()), normals(vs.size());
  for (size_t i = 0; i < vs.size(); ++i) {
    const Mat4& m = matrices[static_cast<size_t>(vs[i].part + 0.5f)];
    const glm::mat3 r(m);
    const glm::mat3 normalMatrix(r[0] / glm::dot(r[0], r[0]), r[1] / glm::dot(r[1], r[1]), r[2] / glm::dot(r[2], r[2]));
    normals[i] = glm::normalize(normalMatrix * vs[i].normal);
    const Vec3 world = Vec3(m * Vec4(vs[i].position, 1.0f)) + (ink ? normals[i] * kInkWidth : Vec3(0.0f));
    screen[i] = raster.ToScreen(world);
  }
  const std::vector<uint32_t>& idx = figure.mesh.indices;
  const size_t count = ink ? static_cast<size_t>(figure.outlineIndexCount) : idx.size();
  for (size_t t = 0; t + 2 < count; t += 3) {
    const uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
    raster.Triangle({screen[a], screen[b], screen[c]}, {normals[a], normals[b], normals[c]}, Vec3(vs[a].color), ink);
  }
}

// The disc behind the bust: the accent deepened towards ink, lighter at the top.
Vec3 DiscFill(const Vec3& accent, Vec2 q) {
  const Vec3 deep = glm::mix(kInk * 2.0f, accent, 0.38f);
  return glm::mix(deep, glm::mix(deep, Vec3(1.0f), 0.25f), glm::clamp(q.y * 0.5f + 0.5f, 0.0f, 1.0f));
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::vector<uint8_t> Compose(const Raster& raster, const Vec3& accent) {
  constexpr int n = FigurePortrait::kSize;
  std::vector<uint8_t> out(static_cast<size_t>(n) * n * 4);
  const float sample = 2.0f / static_cast<float>(kN);
  const float pixel = 2.0f / static_cast<float>(n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      Vec3 sum(0.0f);
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const int ix = x * kSamples + sx, iy = y * kSamples + sy;
          const Vec2 q((static_cast<float>(ix) + 0.5f) * sample - 1.0f,
                       (static_cast<float>(iy) + 0.5f) * sample - 1.0f);
          const size_t i = static_cast<size_t>(iy) * kN + static_cast<size_t>(ix);
          if (glm::length(q) > kDisc - kRing) {
            sum += accent;
          } else {
            sum += raster.covered[i] ? raster.color[i] : DiscFill(accent, q);
          }
        }
      }
      const Vec2 p((static_cast<float>(x) + 0.5f) * pixel - 1.0f, (static_cast<float>(y) + 0.5f) * pixel - 1.0f);
      const float alpha = std::clamp(0.5f - (glm::length(p) - kDisc) / pixel, 0.0f, 1.0f);
      const Vec3 c = sum / static_cast<float>(kSamples * kSamples);
      const size_t o = (static_cast<size_t>(y) * n + static_cast<size_t>(x)) * 4;
      out[o] = ToByte(c.r);
      out[o + 1] = ToByte(c.g);
      out[o + 2] = ToByte(c.b);
      out[o + 3] = ToByte(alpha);
    }
  }
  return out;
}

std::vector<uint8_t> PaintBust(const Bust& bust) {
  const FigureMesh figure = FigureMesh::Bake(bust.parts);
  std::vector<Mat4> matrices;
  figure.PartMatrices(bust.parts, matrices);
  Raster raster(bust.center, bust.half);
  DrawFigure(figure, matrices, raster, true);
  DrawFigure(figure, matrices, raster, false);
  raster.Shade();
  return Compose(raster, bust.accent);
}

}  // namespace

std::vector<uint8_t> FigurePortrait::Paint(const FighterLook& look) { return PaintBust(Pose(look)); }

void FigurePortrait::ReleaseSamples() { Raster::Release(); }

SpriteAtlas::CellPainter FigurePortrait::Painter(const FighterLook& look) {
  return [bust = Pose(look)] { return PaintBust(bust); };
}

}  // namespace platform
