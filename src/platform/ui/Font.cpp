/*
 * Loads a TrueType font and turns a fixed set of characters into one distance-field atlas with a
 * glyph table. The constructor reads the file, sets the scale and metrics, computes a cache stamp,
 * and then loads the atlas from the cache or bakes it. Lookup, kerning and measuring use the table
 * and the font data, so they keep working after the atlas is released. Metrics are held in pixels
 * at the bake size, and Measure scales them to the size asked for.
 */
#include "platform/ui/Font.h"
#include "platform/assets/Fields.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/ui/FontAtlasCache.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace platform {

struct Font::Impl {
  // The font info points into these bytes, so they must live, unmoved, as long as it does.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1.0f;
  std::filesystem::path cacheFile;
  uint64_t stamp = 0;
};

namespace {

constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
// About 21.3 levels per pixel: the value falls from 128 on the outline to 0 six pixels outside it,
// just filling the padding.
constexpr float kDistanceScale = 128.0f / kPadding;

std::vector<uint32_t> BakedCodepoints() {
  std::vector<uint32_t> cps;
  // This range includes '?', which Find falls back on.
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (uint32_t c : {0x11Eu, 0x11Fu, 0x130u, 0x131u, 0x15Eu, 0x15Fu, 0x2022u, 0x2026u, 0x2190u, 0x2192u})
    cps.push_back(c);
  return cps;
}

}  // namespace

const Font* Font::Default() {
  // The initializer runs once per process, so a failure is kept as null and not tried again.
  static const std::unique_ptr<Font> font = []() -> std::unique_ptr<Font> {
    try {
      return std::make_unique<Font>(kDefaultPath, FontAtlasCache::DefaultFolder());
    } catch (const std::exception& e) {
      Log::Error(std::string("UI font unavailable, texts are not drawn: ") + e.what());
      return nullptr;
    }
  }();
  return font.get();
}

Font::Font(const std::string& path, const std::filesystem::path& cacheFolder) : impl_(std::make_unique<Impl>()) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0))) {
    throw std::runtime_error(path + " is not a TrueType font");
  }
  // Must be set before LoadOrBake, because Bake scales every glyph by it.
  impl_->scale = stbtt_ScaleForPixelHeight(&impl_->info, kBakeSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
  ascent_ = static_cast<float>(asc) * impl_->scale;
  descent_ = static_cast<float>(desc) * impl_->scale;
  lineGap_ = static_cast<float>(gap) * impl_->scale;
  // Values that shape the baked result go into the stamp, so that changing one makes an older
  // cache stop matching. The size is stored in hundredths, 48 as 4800.
  const std::vector<int> settings{kAtlasSize, static_cast<int>(kBakeSize * 100.0f), kPadding, kOnEdge,
                                  static_cast<int>(BakedCodepoints().size())};
  impl_->cacheFile = cacheFolder.empty() ? std::filesystem::path() : cacheFolder / "font-atlas.bin";
  impl_->stamp = FontAtlasCache::Stamp(impl_->data, settings);
  LoadOrBake(glyphs_, atlas_);
}

void Font::LoadOrBake(std::map<uint32_t, Glyph>& glyphs, std::vector<uint8_t>& atlas) const {
  const FontAtlasCache cache(impl_->cacheFile, impl_->stamp);
  if (auto cached = cache.Load(static_cast<size_t>(kAtlasSize) * kAtlasSize)) {
    glyphs = std::move(cached->glyphs);
    atlas = std::move(cached->atlas);
    return;
  }
  // Zero is the value far outside an outline, so space no glyph fills reads as empty.
  atlas.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  Bake(glyphs, atlas);
  cache.Save({glyphs, atlas});
}

const std::vector<uint8_t>& Font::atlas() const {
  // The glyph table stays as it is: glyphs handed out keep pointing into it, and a second
  // load or bake gives the same table.
  if (atlas_.empty()) {
    std::map<uint32_t, Glyph> glyphs;
    LoadOrBake(glyphs, atlas_);
  }
  return atlas_;
}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
// Being empty is also what makes atlas() load again.
void Font::ReleaseAtlas() const { std::vector<uint8_t>().swap(atlas_); }

void Font::Bake(std::map<uint32_t, Glyph>& glyphs, std::vector<uint8_t>& atlas) const {
  // Shelf packing, row by row.
  int x = 1, y = 1, rowHeight = 0;
  for (uint32_t cp : BakedCodepoints()) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
    Glyph g;
    g.advance = static_cast<float>(adv) * impl_->scale;
    int w = 0, h = 0, xo = 0, yo = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&impl_->info, impl_->scale, static_cast<int>(cp), kPadding, kOnEdge,
                                               kDistanceScale, &w, &h, &xo, &yo);
    // A character without an outline, such as the space, has no bitmap but still enters the table
    // with its advance.
    if (sdf) {
      // At x = 1000 a glyph 30 wide would need 1031 columns, so it starts a new row below the
      // tallest glyph of this one.
      if (x + w + 1 > kAtlasSize) {
        x = 1;
        y += rowHeight + 1;
        rowHeight = 0;
      }
      // When the atlas is full, this and the remaining characters stay out of the table, and Find
      // answers with '?' for them.
      if (y + h + 1 > kAtlasSize) {
        stbtt_FreeSDF(sdf, nullptr);
        break;
      }
      // The atlas keeps v up: a glyph's top row goes to its highest v.
      for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
          // With y = 1 and h = 10, bitmap row 0 lands in atlas row 10 and row 9 in atlas row 1.
          atlas[static_cast<size_t>(y + h - 1 - row) * kAtlasSize + static_cast<size_t>(x + col)] = sdf[row * w + col];
        }
      }
      stbtt_FreeSDF(sdf, nullptr);
      const float inv = 1.0f / static_cast<float>(kAtlasSize);
      g.uv = {Vec2(static_cast<float>(x), static_cast<float>(y)) * inv,
              Vec2(static_cast<float>(x + w), static_cast<float>(y + h)) * inv};
      g.size = Vec2(static_cast<float>(w), static_cast<float>(h));
      // The library gives the top edge with y pointing down. A top of -36 and a height of 40 put
      // the bottom 4 below the baseline, stored as -4.
      g.offset = Vec2(static_cast<float>(xo), static_cast<float>(-(yo + h)));
      // The spare column keeps filtering from blending in the neighbouring glyph.
      x += w + 1;
      rowHeight = std::max(rowHeight, h);
    }
    glyphs[cp] = g;
  }
}

// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

const Glyph* Font::Find(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find('?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right))) *
         impl_->scale;
}

float Font::Measure(const std::string& utf8, float size) const {
  const float k = size / kBakeSize;
  float width = 0.0f;
  uint32_t previous = 0;
  for (uint32_t cp : Decode(utf8)) {
    // At size 24 the factor is 0.5, so an advance of 30 with a kerning of -2 adds 14. A previous
    // value of 0 means there is no left neighbour.
    if (const Glyph* g = Find(cp)) width += (g->advance + (previous ? Kerning(previous, cp) : 0.0f)) * k;
    previous = cp;
  }
  return width;
}

std::vector<uint32_t> Font::Decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes that follow; a stray continuation byte
    // gives -1.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload. C4 9F gives 4, then 4 * 64 + 0x1F = 0x11F.
    uint32_t cp = extra == 0 ? c : (c & (0x3Fu >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    out.push_back(ok ? cp : '?');
    // After a bad sequence only the lead byte is skipped, so C4 41 decodes as '?' and then 'A'.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace platform
