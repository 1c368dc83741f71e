#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Signed distances in cell space: the cell spans -1..1 on both axes, y up.
float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
float Box(Vec2 p, Vec2 c, Vec2 half) {
  const Vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
float RoundBox(Vec2 p, Vec2 c, Vec2 half, float r) { return Box(p, c, half - Vec2(r)) - r; }
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

std::vector<Vec2> StarPoints(int points, float outer, float inner, Vec2 c) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = i % 2 ? inner : outer;
    v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}

struct Layer {
  float d;  // signed distance
  Vec4 color;
};
using Painter = std::function<std::vector<Layer>(Vec2)>;

Vec4 White() { return Vec4(1.0f); }
std::vector<Layer> Shape(float d) { return {{d, White()}}; }

struct SpriteDef {
  const char* name;
  float border;
  Painter paint;
};

std::vector<SpriteDef> Definitions() {
  const Vec4 orange(1.0f, 0.55f, 0.08f, 1), orangeDark(0.85f, 0.36f, 0.02f, 1), leaf(0.3f, 0.7f, 0.2f, 1);
  const Vec4 yellow(1.0f, 0.88f, 0.25f, 1), brown(0.45f, 0.3f, 0.12f, 1);
  return {
      {"", 0, [](Vec2) { return Shape(-1.0f); }},
      {"Rounded", 40, [](Vec2 p) { return Shape(RoundBox(p, Vec2(0), Vec2(0.98f), 0.55f)); }},
      {"RoundedFrame", 40, [](Vec2 p) { return Shape(std::abs(RoundBox(p, Vec2(0), Vec2(0.9f), 0.5f)) - 0.07f); }},
      {"Pill", 60, [](Vec2 p) { return Shape(RoundBox(p, Vec2(0), Vec2(0.98f), 0.97f)); }},
      {"Circle", 0, [](Vec2 p) { return Shape(Circle(p, Vec2(0), 0.96f)); }},
      {"Ring", 0, [](Vec2 p) { return Shape(std::abs(Circle(p, Vec2(0), 0.84f)) - 0.1f); }},
      {"Glow", 0,
       [](Vec2 p) {
         return std::vector<Layer>{{-1.0f, Vec4(1, 1, 1, std::pow(std::max(0.0f, 1.0f - glm::length(p)), 2.0f))}};
       }},
      {"Vignette", 0,
       [](Vec2 p) {
         const float a = std::clamp((glm::length(p * Vec2(0.8f, 1.0f)) - 0.45f) / 0.75f, 0.0f, 1.0f);
         return std::vector<Layer>{{-1.0f, Vec4(1, 1, 1, a * a)}};
       }},
      {"GradientV", 0,
       [](Vec2 p) {
         return std::vector<Layer>{{-1.0f, Vec4(1, 1, 1, (p.y + 1.0f) * 0.5f)}};
       }},
      {"Knob", 0,
       [](Vec2 p) {
         return std::vector<Layer>{{Circle(p, Vec2(0), 0.94f), Vec4(0.8f, 0.8f, 0.85f, 1)},
                                   {Circle(p, Vec2(-0.12f, 0.12f), 0.72f), White()}};
       }},
      {"JoystickBase", 0,
       [](Vec2 p) {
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
         const float teeth = 0.7f + 0.14f * (std::cos(a * 8.0f) > 0.0f ? 1.0f : 0.0f);
         return Shape(Cut(glm::length(p) - teeth, Circle(p, Vec2(0), 0.3f)));
       }},
      {"Sound", 0,
       [](Vec2 p) {
         float d = Polygon(
             p, {{-0.8f, 0.25f}, {-0.4f, 0.25f}, {0.1f, 0.7f}, {0.1f, -0.7f}, {-0.4f, -0.25f}, {-0.8f, -0.25f}});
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
      {"Orange", 0,
       [=](Vec2 p) {
         return std::vector<Layer>{{Circle(p, Vec2(0, -0.08f), 0.82f), orangeDark},
                                   {Circle(p, Vec2(-0.05f, -0.03f), 0.72f), orange},
                                   {Circle(p, Vec2(-0.3f, 0.25f), 0.16f), Vec4(1.0f, 0.85f, 0.6f, 1)},
                                   {Segment(p, Vec2(0.05f, 0.7f), Vec2(0.45f, 0.92f), 0.12f), leaf}};
       }},
      {"Banana", 0,
       [=](Vec2 p) {
         const float crescent = Cut(Circle(p, Vec2(0.0f, 0.35f), 0.9f), Circle(p, Vec2(0.0f, 0.75f), 0.85f));
         return std::vector<Layer>{{crescent, yellow},
                                   {Circle(p, Vec2(-0.78f, 0.05f), 0.1f), brown},
                                   {Circle(p, Vec2(0.78f, 0.05f), 0.1f), brown}};
       }},
  };
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Layers paint over each other; each is anti-aliased over about one pixel of its edge.
void Paint(const Painter& paint, int cell, std::vector<uint8_t>& pixels) {
  const int cx = (cell % SpriteAtlas::kColumns) * SpriteAtlas::kCell;
  const int cy = (cell / SpriteAtlas::kColumns) * SpriteAtlas::kCell;
  const float px = 2.0f / static_cast<float>(SpriteAtlas::kCell);
  for (int y = 0; y < SpriteAtlas::kCell; ++y) {
    for (int x = 0; x < SpriteAtlas::kCell; ++x) {
      const Vec2 p((static_cast<float>(x) + 0.5f) * px - 1.0f, (static_cast<float>(y) + 0.5f) * px - 1.0f);
      Vec4 out(1, 1, 1, 0);
      for (const Layer& l : paint(p)) {
        const float cover = std::clamp(0.5f - l.d / px, 0.0f, 1.0f) * l.color.a;
        const float a = cover + out.a * (1.0f - cover);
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
  const auto defs = Definitions();
  for (size_t i = 0; i < defs.size(); ++i) {
    const int cell = static_cast<int>(i);
    const float s = 1.0f / static_cast<float>(kColumns);
    const Vec2 min(static_cast<float>(cell % kColumns) * s, static_cast<float>(cell / kColumns) * s);
    // Half a pixel in from the cell's edge, so filtering never reads the neighbour.
    const float inset = 0.5f / static_cast<float>(kSize);
    sprites_.push_back({defs[i].name, {min + Vec2(inset), min + Vec2(s) - Vec2(inset)}, defs[i].border});
  }
}

const std::vector<uint8_t>& SpriteAtlas::pixels() const {
  // Painting takes longer than the rest of a headless start, which never draws.
  std::call_once(painted_, [this] {
    pixels_.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
    const auto defs = Definitions();
    // Cells are painted apart from each other, each into its own pixels: the window's first
    // frame waits for them, so every core takes a share.
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t i = next++; i < defs.size(); i = next++) Paint(defs[i].paint, static_cast<int>(i), pixels_);
    };
    const unsigned helpers = std::min(std::max(std::thread::hardware_concurrency(), 1u), 8u) - 1;
    std::vector<std::thread> pool;
    for (unsigned h = 0; h < helpers; ++h) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  });
  return pixels_;
}

const SpriteAtlas& SpriteAtlas::Get() {
  static const SpriteAtlas atlas;
  return atlas;
}

const SpriteInfo* SpriteAtlas::Find(const std::string& name) const {
  for (const SpriteInfo& s : sprites_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

float SpriteAtlas::AlphaAt(const std::string& name, float u, float v) const {
  const SpriteInfo* s = Find(name);
  if (!s) return 0.0f;
  const Vec2 uv = s->uv.min + s->uv.size() * Vec2(std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
  const int x = std::min(kSize - 1, static_cast<int>(uv.x * kSize));
  const int y = std::min(kSize - 1, static_cast<int>(uv.y * kSize));
  return static_cast<float>(pixels()[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4 + 3]) / 255.0f;
}

}  // namespace platform
