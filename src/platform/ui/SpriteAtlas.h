#pragma once
// Every sprite, painted once from signed-distance shapes into one RGBA atlas of 128-pixel cells
// (when its pixels are first asked for: names and places are known without them). The image is
// only as tall as the rows of cells in use, and once a renderer holds its colours the atlas may
// let them go and keep only the alpha that hit tests read: the picture is large.
// White shapes are meant to be tinted by the image colour; "Orange" and "Banana" carry their
// own colours. Sliced sprites ("Rounded", "RoundedFrame", "Pill") stretch their middle and keep
// their corners (border in pixels of the cell). Other code may add sprites of its own painting
// (the fighters' portraits), each in a cell of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/SpriteFootprint.h"

namespace platform {

struct SpriteInfo {
  std::string name;
  Rect uv;              // in the atlas, 0..1, v up
  float border = 0.0f;  // slicing border in cell pixels; 0 for sprites that do not slice
  // A white disc or ring: what shows is where |length(p) - round.x| - round.y <= 0, p running
  // over -1..1 across the cell (anti-aliased over one cell pixel, as painted). The renderer
  // draws such a sprite from its shape, sparing the texture reads. Zero for other sprites.
  Vec2 round{0.0f};
};

class SpriteAtlas {
 public:
  static constexpr int kCell = 128;
  static constexpr int kColumns = 16;
  static constexpr int kRows = 16;
  // The image's width; its height is height().
  static constexpr int kSize = kCell * kColumns;

  // Paints one cell: kCell x kCell RGBA, first row at v = 0.
  using CellPainter = std::function<std::vector<uint8_t>()>;

  // The one atlas, painted on first use.
  static const SpriteAtlas& Get();
  // Adds a sprite, or repaints the one of that name, painted by `paint` when the pixels are
  // first asked for (at once if they already were). A renderer takes the pixels when it is
  // made, so add sprites before one exists. False when every cell is taken. A sprite that starts
  // a new row makes the image taller, and so moves every sprite's v (not its pixels); once the
  // colours are released it is refused (false), as a renderer holds them at the old height.
  static bool AddPainted(const std::string& name, CellPainter paint);
  // Frees the colours and keeps the alpha plane; pixels() paints them again if asked. Called
  // once the renderer has taken them; a reference from pixels() is not valid after it.
  static void ReleasePixels();

  const SpriteInfo* Find(const std::string& name) const;
  const std::vector<SpriteInfo>& sprites() const { return sprites_; }
  // kSize x height() RGBA, first row at v = 0.
  const std::vector<uint8_t>& pixels() const;
  // Pixels of the rows of cells in use.
  int height() const;
  // From atlas coordinates (relative to a cell's centre) to the painters' -1..1 across the cell,
  // and the width of one cell pixel there: what a round sprite's shape is measured in.
  Vec2 shapeScale() const;
  static constexpr float kShapeTexel = 2.0f / static_cast<float>(kCell);
  // Alpha of a sprite at a point of its cell, u and v in 0..1 (for checks).
  float AlphaAt(const std::string& name, float u, float v) const;
  // Where the sprite shows, worked out from its alpha once (painting the atlas if it is not);
  // null for an unknown name. Valid until that sprite is painted again.
  const SpriteFootprint* Footprint(const std::string& name) const;

 private:
  SpriteAtlas();
  static SpriteAtlas& Instance();
  int Rows() const;
  void PaintAll() const;
  void PaintCell(size_t cell) const;
  void PlaceAll();
  void Grow();
  SpriteInfo CellInfo(size_t cell, const std::string& name, float border) const;

  std::vector<SpriteInfo> sprites_;
  std::vector<CellPainter> painters_;  // per sprite; empty for the built-in shapes
  mutable std::mutex mutex_;
  mutable bool painted_ = false;
  mutable std::vector<uint8_t> pixels_;  // empty when released
  mutable std::vector<uint8_t> alpha_;   // one byte a pixel, kept for hit tests
  // Per sprite, worked out when first asked for.
  mutable std::vector<std::unique_ptr<SpriteFootprint>> footprints_;
};

}  // namespace platform
