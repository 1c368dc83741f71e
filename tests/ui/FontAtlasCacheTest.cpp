// The font atlas kept in a cache folder: a font read from it is the font baked afresh, and a
// cache that does not match (cut short, or of another font) is baked again and replaced; an
// atlas let go after its upload comes back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/Font.h"
#include "platform/ui/FontAtlasCache.h"
#include "support/TempDir.h"

namespace {

using platform::Font;

bool HaveFont() { return std::filesystem::exists(Font::kDefaultPath); }

void ExpectSameFont(const Font& a, const Font& b) {
  EXPECT_TRUE(a.atlas() == b.atlas()) << "atlas bytes differ";
  for (uint32_t cp : Font::Decode("Aa Zz?!09ÄöİşĞ…")) {
    const platform::Glyph* ga = a.Find(cp);
    const platform::Glyph* gb = b.Find(cp);
    ASSERT_TRUE(ga && gb) << cp;
    EXPECT_EQ(ga->advance, gb->advance) << cp;
    EXPECT_EQ(ga->offset, gb->offset) << cp;
    EXPECT_EQ(ga->size, gb->size) << cp;
    EXPECT_EQ(ga->uv.min, gb->uv.min) << cp;
    EXPECT_EQ(ga->uv.max, gb->uv.max) << cp;
  }
  EXPECT_EQ(a.Measure("3 HIT!", 72.0f), b.Measure("3 HIT!", 72.0f));
}

TEST(FontAtlasCache, AFontReadFromTheCacheIsTheFontBakedAfresh) {
  if (!HaveFont()) GTEST_SKIP() << "no DejaVu Sans Bold";
  testsupport::TempDir dir{"oa-font-cache"};
  const Font baked(Font::kDefaultPath);
  const Font first(Font::kDefaultPath, dir.path());  // bakes and keeps it
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "font-atlas.bin"));
  const Font cached(Font::kDefaultPath, dir.path());
  ExpectSameFont(baked, first);
  ExpectSameFont(baked, cached);
}

TEST(FontAtlasCache, ACacheThatDoesNotMatchIsBakedAgain) {
  if (!HaveFont()) GTEST_SKIP() << "no DejaVu Sans Bold";
  testsupport::TempDir dir{"oa-font-cache"};
  const auto file = dir.path() / "font-atlas.bin";
  const Font baked(Font::kDefaultPath, dir.path());
  const auto fullSize = std::filesystem::file_size(file);
  // Another font's stamp: readable, but not this font's.
  platform::FontAtlasCache(file, 12345).Save({{}, std::vector<uint8_t>(Font::kAtlasSize * Font::kAtlasSize, 7)});
  ExpectSameFont(baked, Font(Font::kDefaultPath, dir.path()));
  EXPECT_EQ(std::filesystem::file_size(file), fullSize) << "the stale cache is replaced";
  // Cut short, as by a crash while writing it.
  std::filesystem::resize_file(file, fullSize / 2);
  ExpectSameFont(baked, Font(Font::kDefaultPath, dir.path()));
  EXPECT_EQ(std::filesystem::file_size(file), fullSize);
}

TEST(FontAtlasCache, AReleasedAtlasComesBackTheSameFromTheCacheOrBakedAgain) {
  if (!HaveFont()) GTEST_SKIP() << "no DejaVu Sans Bold";
  testsupport::TempDir dir{"oa-font-cache"};
  const Font reference(Font::kDefaultPath);
  const Font uncached(Font::kDefaultPath);
  const Font cached(Font::kDefaultPath, dir.path());
  for (const Font* font : {&uncached, &cached}) {
    const platform::Glyph* a = font->Find('A');
    font->ReleaseAtlas();
    ExpectSameFont(reference, *font);
    EXPECT_EQ(font->Find('A'), a) << "a glyph handed out stays where it was";
  }
}

}  // namespace
