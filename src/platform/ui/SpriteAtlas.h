#pragma once
// Every sprite, painted once from signed-distance shapes into one RGBA atlas of 128-pixel cells
// (when its pixels are first asked for: names and places are known without them).
// White shapes are meant to be tinted by the image colour; "Orange" and "Banana" carry their
// own colours. Sliced sprites ("Rounded", "RoundedFrame", "Pill") stretch their middle and keep
// their corners (border in pixels of the cell).
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace platform {

struct SpriteInfo {
  std::string name;
  Rect uv;              // in the atlas, 0..1, v up
  float border = 0.0f;  // slicing border in cell pixels; 0 for sprites that do not slice
};

class SpriteAtlas {
 public:
  static constexpr int kCell = 128;
  static constexpr int kColumns = 16;
  static constexpr int kSize = kCell * kColumns;

  // The one atlas, painted on first use.
  static const SpriteAtlas& Get();

  const SpriteInfo* Find(const std::string& name) const;
  const std::vector<SpriteInfo>& sprites() const { return sprites_; }
  // kSize x kSize RGBA, first row at v = 0.
  const std::vector<uint8_t>& pixels() const;
  // Alpha of a sprite at a point of its cell, u and v in 0..1 (for checks).
  float AlphaAt(const std::string& name, float u, float v) const;

 private:
  SpriteAtlas();
  std::vector<SpriteInfo> sprites_;
  mutable std::once_flag painted_;
  mutable std::vector<uint8_t> pixels_;
};

}  // namespace platform
