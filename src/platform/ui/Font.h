#pragma once
// The UI font (DejaVu Sans Bold), baked once into a signed-distance atlas so that text stays
// sharp at any size and can carry an outline. Latin-1 and the Turkish letters are baked.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace platform {

struct Glyph {
  float advance = 0.0f;  // in baked pixels
  Vec2 offset{0.0f};     // bottom-left of the quad from the pen, baked pixels, y up
  Vec2 size{0.0f};       // quad size in baked pixels
  Rect uv;
};

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr float kBakeSize = 48.0f;  // pixel height the atlas is baked at
  static constexpr int kAtlasSize = 1024;

  // The UI font, loaded on first use (its atlas from the user's cache when it is there); null
  // (and logged once) when the font file is missing.
  static const Font* Default();
  // Throws std::runtime_error when the file cannot be read or is no font. With a cache folder
  // the baked atlas is read from there when it matches the font, else baked and kept there.
  explicit Font(const std::string& path, const std::filesystem::path& cacheFolder = {});
  ~Font();

  const Glyph* Find(uint32_t codepoint) const;
  float Kerning(uint32_t left, uint32_t right) const;  // baked pixels
  float ascent() const { return ascent_; }             // baked pixels above the baseline
  float descent() const { return descent_; }           // below (negative)
  float lineGap() const { return lineGap_; }
  // Width of one line of text at a size, in the same units as the size.
  float Measure(const std::string& utf8, float size) const;
  // One byte a pixel, first row v = 0; read again (or baked again) after ReleaseAtlas.
  const std::vector<uint8_t>& atlas() const;
  // A renderer that has uploaded the atlas needs no copy of it; the glyph table stays.
  void ReleaseAtlas() const;

  // Decodes UTF-8 (invalid bytes become '?').
  static std::vector<uint32_t> Decode(const std::string& utf8);

 private:
  void LoadOrBake(std::map<uint32_t, Glyph>& glyphs, std::vector<uint8_t>& atlas) const;
  void Bake(std::map<uint32_t, Glyph>& glyphs, std::vector<uint8_t>& atlas) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::map<uint32_t, Glyph> glyphs_;
  mutable std::vector<uint8_t> atlas_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace platform
