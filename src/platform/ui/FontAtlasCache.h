#pragma once
// The font's baked atlas and glyph table kept in the user's cache folder
// ($XDG_CACHE_HOME/orange-alley, else ~/.cache/orange-alley): rasterizing the distance field
// of every glyph is the dearest part of opening the window, and its result only changes
// with the font file or the way it is baked. A cache that does not match is baked again.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "platform/ui/Font.h"

namespace platform {

struct BakedFont {
  std::map<uint32_t, Glyph> glyphs;
  std::vector<uint8_t> atlas;
};

class FontAtlasCache {
 public:
  // `stamp` identifies the font file and the bake settings; a cache with another is ignored.
  FontAtlasCache(std::filesystem::path file, uint64_t stamp);

  // The cache folder of the user; empty when neither variable is set.
  static std::filesystem::path DefaultFolder();
  // A stamp of font bytes and bake settings.
  static uint64_t Stamp(const std::vector<unsigned char>& fontBytes, const std::vector<int>& settings);

  std::optional<BakedFont> Load(size_t atlasBytes) const;
  // Best effort: a folder that cannot be written leaves the next start to bake again.
  void Save(const BakedFont& font) const;

 private:
  std::filesystem::path file_;
  uint64_t stamp_;
};

}  // namespace platform
