#include "platform/render/SkyCover.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace platform {
namespace {

using screen_polygon::Outline;
using screen_polygon::StripSpan;

// Where two faces meet along a shared edge, their bounds on a row differ by rounding only.
constexpr float kSeam = 1e-3f;

// The pixel centres a cell's triangles may reach: its edges' too, as neighbouring cells share them.
struct CentreRect {
  float x0, x1, y0, y1;
};

bool Holds(const Outline& o, const CentreRect& r) {
  if (r.y0 < o.lo.y || r.y1 > o.hi.y) return false;
  const auto [from, to] = StripSpan(o, r.y0, r.y1, nullptr);
  return from <= r.x0 && to >= r.x1;
}

// Whether the outlines' spans, joined, hold every pixel centre of the cell on the rows from y0
// to y1. A strip that no span crosses whole is split, down to single rows, so that a seam
// along a row only costs the rows about it.
bool HeldTogether(std::span<const Outline* const> outlines, const CentreRect& r, float y0, float y1,
                  std::vector<std::pair<float, float>>& spans) {
  spans.clear();
  for (const Outline* o : outlines) {
    if (y0 < o->lo.y || y1 > o->hi.y) continue;
    const auto span = StripSpan(*o, y0, y1, nullptr);
    if (span.first <= r.x1 && span.second >= r.x0 && span.first <= span.second) spans.push_back(span);
  }
  std::sort(spans.begin(), spans.end());
  float reach = r.x0;
  for (const auto& [from, to] : spans) {
    if (from > reach + kSeam) break;
    reach = std::max(reach, to);
  }
  if (reach >= r.x1) return true;
  if (y0 == y1) return false;
  const float middle = y0 + std::floor((y1 - y0) * 0.5f);
  return HeldTogether(outlines, r, y0, middle, spans) && HeldTogether(outlines, r, middle + 1.0f, y1, spans);
}

}  // namespace

SkyCover::SkyCover(const Mat4& viewProjection, const Vec3& cameraPosition, int width, int height)
    : view_{viewProjection, cameraPosition,
            Vec2(static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height)))},
      covered_(static_cast<size_t>(kBands * kColumns), false) {}

void SkyCover::Cover(const std::vector<StreetFace>& faces, const Mat4& model) {
  screen_polygon::Project(faces, model, view_, faces_);
  resolved_ = false;
}

void SkyCover::Cover(const std::vector<screen_polygon::ScreenFace>& faces) {
  // Only whether a shared edge has a partner matters here, not where it sits in the list.
  faces_.insert(faces_.end(), faces.begin(), faces.end());
  resolved_ = false;
}

bool SkyCover::Covered(int column, int band) const {
  Resolve();
  return covered_[static_cast<size_t>(band * kColumns + column)];
}

void SkyCover::Resolve() const {
  if (resolved_) return;
  resolved_ = true;
  const Vec2 size = view_.size, cell = size / Vec2(kColumns, kBands);
  const auto firstCentre = [](float from) { return std::max(std::ceil(from - 0.5f), 0.0f) + 0.5f; };
  const auto lastCentre = [](float to, float end) { return std::min(std::floor(to - 0.5f), end - 1.0f) + 0.5f; };
  std::vector<CentreRect> rects;
  for (int b = 0; b < kBands; ++b) {
    for (int c = 0; c < kColumns; ++c) {
      const Vec2 lo = Vec2(c, b) * cell, hi = Vec2(c + 1, b + 1) * cell;
      rects.push_back({firstCentre(lo.x), lastCentre(hi.x, size.x), firstCentre(lo.y), lastCentre(hi.y, size.y)});
    }
  }
  // A cell one face holds whole is settled at once; the others gather the faces reaching in,
  // side by side in one list.
  std::vector<int> ends(rects.size() + 1, 0);
  const auto eachCell = [&](const Outline& o, const auto& visit) {
    const int c0 = std::max(0, static_cast<int>(std::floor(o.lo.x / cell.x)));
    const int c1 = std::min(kColumns - 1, static_cast<int>(std::floor(o.hi.x / cell.x)));
    const int b0 = std::max(0, static_cast<int>(std::floor(o.lo.y / cell.y)));
    const int b1 = std::min(kBands - 1, static_cast<int>(std::floor(o.hi.y / cell.y)));
    for (int b = b0; b <= b1; ++b) {
      for (int c = c0; c <= c1; ++c) visit(static_cast<size_t>(b * kColumns + c));
    }
  };
  for (const screen_polygon::ScreenFace& face : faces_) {
    eachCell(face.outline, [&](size_t i) {
      if (covered_[i]) return;
      covered_[i] = Holds(face.outline, rects[i]);
      ++ends[i + 1];
    });
  }
  for (size_t i = 0; i < rects.size(); ++i) ends[i + 1] += ends[i];
  std::vector<const Outline*> reaching(static_cast<size_t>(ends.back()));
  std::vector<int> filled(ends.begin(), ends.end() - 1);
  for (const screen_polygon::ScreenFace& face : faces_) {
    eachCell(face.outline, [&](size_t i) {
      if (!covered_[i]) reaching[static_cast<size_t>(filled[i]++)] = &face.outline;
    });
  }
  std::vector<std::pair<float, float>> spans;
  openSlices_.assign(rects.size(), 0u);
  for (size_t i = 0; i < rects.size(); ++i) {
    const std::span<const Outline* const> in(reaching.data() + ends[i], reaching.data() + filled[i]);
    if (!covered_[i] && in.size() >= 2) covered_[i] = HeldTogether(in, rects[i], rects[i].y0, rects[i].y1, spans);
    if (covered_[i]) continue;
    const float left = static_cast<float>(i % kColumns) * cell.x, slice = cell.x / kSlices;
    for (int k = 0; k < kSlices; ++k) {
      CentreRect r = rects[i];
      r.x0 = firstCentre(left + static_cast<float>(k) * slice);
      r.x1 = lastCentre(left + static_cast<float>(k + 1) * slice, size.x);
      const bool held = std::any_of(in.begin(), in.end(), [&](const Outline* o) { return Holds(*o, r); }) ||
                        (in.size() >= 2 && HeldTogether(in, r, r.y0, r.y1, spans));
      if (!held) openSlices_[i] |= 1u << k;
    }
  }
}

std::vector<Vec2> SkyCover::OpenTriangles() const {
  Resolve();
  constexpr int kAcross = kColumns * kSlices;
  const auto open = [&](int b, int s) {
    return ((openSlices_[static_cast<size_t>(b * kColumns + s / kSlices)] >> (s % kSlices)) & 1u) != 0;
  };
  std::vector<Vec2> out;
  const auto x = [](int s) { return static_cast<float>(s) / kAcross * 2.0f - 1.0f; };
  const auto y = [](int b) { return static_cast<float>(b) / kBands * 2.0f - 1.0f; };
  for (int b = 0; b < kBands; ++b) {
    for (int s = 0; s < kAcross;) {
      if (!open(b, s)) {
        ++s;
        continue;
      }
      int end = s;
      while (end < kAcross && open(b, end)) ++end;
      const Vec2 p0(x(s), y(b)), p1(x(end), y(b)), p2(x(end), y(b + 1)), p3(x(s), y(b + 1));
      out.insert(out.end(), {p0, p1, p2, p0, p2, p3});
      s = end;
    }
  }
  return out;
}

}  // namespace platform
