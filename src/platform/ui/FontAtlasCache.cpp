/*
 * Stores a baked font in a single binary file and reads it back only if it fits the current font
 * and settings. The file is a header, then the glyph records, then the atlas bytes, and Load must
 * read them in the order Save writes them. A failed check or short read makes Load return nothing,
 * and an empty path turns both operations off.
 */
#include "platform/ui/FontAtlasCache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

constexpr uint32_t kMagic = 0x4f414641;  // "OAFA"
// Raise this when the layout of the file or of GlyphRecord changes, so that older files are
// refused.
constexpr uint32_t kFormat = 1;

// Written to disk as raw bytes. All ten fields are four bytes wide, which leaves no padding
// between them.
struct GlyphRecord {
  uint32_t codepoint;
  float advance, offsetX, offsetY, sizeX, sizeY, u0, v0, u1, v1;
};

// Copies the object's memory as it is, so T must be trivially copyable and hold no pointers.
template <typename T>
void Put(std::ostream& out, const T& v) {
  out.write(reinterpret_cast<const char*>(&v), sizeof v);
}

template <typename T>
bool Get(std::istream& in, T& v) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

}  // namespace

FontAtlasCache::FontAtlasCache(std::filesystem::path file, uint64_t stamp) : file_(std::move(file)), stamp_(stamp) {}

std::filesystem::path FontAtlasCache::DefaultFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "orange-alley";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".cache" / "orange-alley";
  }
  return {};
}

uint64_t FontAtlasCache::Stamp(const std::vector<unsigned char>& fontBytes, const std::vector<int>& settings) {
  // FNV-1a over the font and the settings.
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](unsigned char b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  for (unsigned char b : fontBytes) mix(b);
  for (int s : settings) {
    // Bytes are taken lowest first by shifting, so the stamp does not depend on the machine's byte
    // order.
    for (size_t i = 0; i < sizeof s; ++i) mix(static_cast<unsigned char>(static_cast<unsigned>(s) >> (8 * i)));
  }
  return h;
}

std::optional<BakedFont> FontAtlasCache::Load(size_t atlasBytes) const {
  if (file_.empty()) return std::nullopt;
  std::ifstream in(file_, std::ios::binary);
  uint32_t magic = 0, format = 0, glyphCount = 0;
  uint64_t stamp = 0, bytes = 0;
  if (!in || !Get(in, magic) || !Get(in, format) || !Get(in, stamp) || !Get(in, bytes) || !Get(in, glyphCount)) {
    return std::nullopt;
  }
  // The sizes are checked before they drive the loop and the allocation below, so a damaged header
  // is refused early.
  if (magic != kMagic || format != kFormat || stamp != stamp_ || bytes != atlasBytes || glyphCount > 100000) {
    return std::nullopt;
  }
  BakedFont font;
  for (uint32_t i = 0; i < glyphCount; ++i) {
    GlyphRecord r{};
    if (!Get(in, r)) return std::nullopt;
    font.glyphs[r.codepoint] = {r.advance, {r.offsetX, r.offsetY}, {r.sizeX, r.sizeY}, {{r.u0, r.v0}, {r.u1, r.v1}}};
  }
  font.atlas.resize(atlasBytes);
  if (!in.read(reinterpret_cast<char*>(font.atlas.data()), static_cast<std::streamsize>(atlasBytes))) {
    return std::nullopt;
  }
  return font;
}

void FontAtlasCache::Save(const BakedFont& font) const {
  if (file_.empty()) return;
  std::error_code error;
  // An error here is not examined, since opening the file then fails and ends the save.
  std::filesystem::create_directories(file_.parent_path(), error);
  // Written aside and renamed, so that a second game starting meanwhile never reads half a file.
  const std::filesystem::path partial = file_.string() + ".partial";
  {
    // The enclosing block closes the stream, which flushes it, before the file gets its final
    // name.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return;
    Put(out, kMagic);
    Put(out, kFormat);
    Put(out, stamp_);
    Put(out, static_cast<uint64_t>(font.atlas.size()));
    Put(out, static_cast<uint32_t>(font.glyphs.size()));
    for (const auto& [cp, g] : font.glyphs) {
      Put(out, GlyphRecord{cp, g.advance, g.offset.x, g.offset.y, g.size.x, g.size.y, g.uv.min.x, g.uv.min.y,
                           g.uv.max.x, g.uv.max.y});
    }
    out.write(reinterpret_cast<const char*>(font.atlas.data()), static_cast<std::streamsize>(font.atlas.size()));
    // Returning here skips the rename, so the previous cache file stays in place.
    if (!out) return;
  }
  std::filesystem::rename(partial, file_, error);
  // If the rename fails, the partial file is not left behind.
  if (error) std::filesystem::remove(partial, error);
}

}  // namespace platform
