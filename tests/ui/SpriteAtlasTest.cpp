/*
 * Checks where the sprite atlas puts its cells, what alpha it reports for hit tests, and how both
 * hold up when the colours are released, painted again or need another row. Expected positions are
 * worked out from a sprite's index in the atlas's list and compared with the atlas's own answers.
 * The same set of hit answers is taken before and after a change, so one comparison shows whether
 * anything moved. The tests work on the one shared atlas and add sprites to it, so they read its
 * height and count as they find them and give each added sprite a new name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/SpriteAtlas.h"

namespace {

using platform::SpriteAtlas;
using platform::SpriteInfo;

// The index in sprites() is also the cell's number. An unknown name records a failure and returns
// 0, so the caller carries on with the first cell.
size_t CellOf(const std::string& name) {
  const auto& sprites = SpriteAtlas::Get().sprites();
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (sprites[i].name == name) return i;
  }
  ADD_FAILURE() << "no sprite \"" << name << "\"";
  return 0;
}

// The byte a point of a sprite's cell reads in the RGBA image, found from the cell's number
// alone: cells run left to right, then down, 128 pixels each, half a pixel in from the edge.
uint8_t AlphaInImage(const std::string& name, float u, float v) {
  const size_t cell = CellOf(name);
  const auto at = [](size_t origin, float t) {
    // Adding 0.5 before the floor rounds to the nearest pixel: t = 0.3 gives 127 * 0.3 = 38.1, so
    // pixel 38 of the cell.
    return origin + static_cast<size_t>(std::floor(0.5 + (SpriteAtlas::kCell - 1.0) * t));
  };
  const size_t x = at((cell % SpriteAtlas::kColumns) * SpriteAtlas::kCell, u);
  const size_t y = at((cell / SpriteAtlas::kColumns) * SpriteAtlas::kCell, v);
  // Rows are kSize pixels wide with four bytes to a pixel, alpha last.
  return SpriteAtlas::Get().pixels()[(y * SpriteAtlas::kSize + x) * 4 + 3];
}

const std::vector<std::string> kSprites = {"", "Circle", "Pill", "Banana", "Flag0"};
// Points off the pixels' edges, so that rounding cannot pick a neighbour.
const std::vector<float> kPoints = {0.13f, 0.3f, 0.52f, 0.77f, 0.9f};

// The order is fixed, by sprite, then u, then v, so two results can be compared as whole vectors
// of 5 * 5 * 5 = 125 answers.
std::vector<float> HitAnswers() {
  std::vector<float> out;
  for (const std::string& s : kSprites) {
    for (float u : kPoints) {
      for (float v : kPoints) out.push_back(SpriteAtlas::Get().AlphaAt(s, u, v));
    }
  }
  return out;
}

TEST(SpriteAtlasLayout, CellsKeepTheirPixelsWhateverTheImageHeight) {
  // u is a fraction of the fixed width kSize, but v is a fraction of a height that changes with
  // the number of rows. Both are turned back into pixels before they are compared.
  const float height = static_cast<float>(SpriteAtlas::Get().height());
  for (const std::string& name : kSprites) {
    const SpriteInfo* s = SpriteAtlas::Get().Find(name);
    ASSERT_NE(s, nullptr) << name;
    const size_t cell = CellOf(name);
    const float x = static_cast<float>((cell % SpriteAtlas::kColumns) * SpriteAtlas::kCell);
    const float y = static_cast<float>((cell / SpriteAtlas::kColumns) * SpriteAtlas::kCell);
    EXPECT_NEAR(s->uv.min.x * SpriteAtlas::kSize, x + 0.5f, 1e-2f) << name;
    EXPECT_NEAR(s->uv.min.y * height, y + 0.5f, 1e-2f) << name;
    EXPECT_NEAR(s->uv.max.x * SpriteAtlas::kSize, x + SpriteAtlas::kCell - 0.5f, 1e-2f) << name;
    EXPECT_NEAR(s->uv.max.y * height, y + SpriteAtlas::kCell - 0.5f, 1e-2f) << name;
  }
}

TEST(SpriteAtlasLayout, TheImageIsOnlyAsTallAsTheRowsInUse) {
  const size_t count = SpriteAtlas::Get().sprites().size();
  // Rounds up: a full row counts as one, and a single sprite more makes it two.
  const size_t rows = (count + SpriteAtlas::kColumns - 1) / SpriteAtlas::kColumns;
  EXPECT_EQ(SpriteAtlas::Get().height(), static_cast<int>(rows) * SpriteAtlas::kCell);
  EXPECT_EQ(SpriteAtlas::Get().pixels().size(),
            static_cast<size_t>(SpriteAtlas::kSize) * static_cast<size_t>(SpriteAtlas::Get().height()) * 4);
}

TEST(SpriteAtlasHits, AlphaIsTheImagesAlphaAtThePoint) {
  for (const std::string& s : kSprites) {
    for (float u : kPoints) {
      for (float v : kPoints) {
        EXPECT_FLOAT_EQ(SpriteAtlas::Get().AlphaAt(s, u, v), static_cast<float>(AlphaInImage(s, u, v)) / 255.0f)
            << "\"" << s << "\" at " << u << ", " << v;
      }
    }
  }
}

TEST(SpriteAtlasHits, AnswerTheSameOnceTheColoursAreReleased) {
  const std::vector<float> before = HitAnswers();
  // This has to be a copy, because the atlas's own pixels are released on the next line.
  const std::vector<uint8_t> image = SpriteAtlas::Get().pixels();
  SpriteAtlas::ReleasePixels();
  EXPECT_EQ(HitAnswers(), before);
  // A cell painted while the colours are away still answers hit tests.
  ASSERT_TRUE(SpriteAtlas::AddPainted("Test/Released", [] { return std::vector<uint8_t>(128 * 128 * 4, 255); }));
  EXPECT_FLOAT_EQ(SpriteAtlas::Get().AlphaAt("Test/Released", 0.3f, 0.3f), 1.0f);
  // Asked for again, the colours are painted as they were.
  const std::vector<uint8_t>& again = SpriteAtlas::Get().pixels();
  // Also guards the comparison below, which reads `again` as far as cellStart.
  ASSERT_EQ(again.size(), image.size());
  const size_t cell = CellOf("Test/Released");
  // The byte where the new cell's row of cells begins. Only the rows above it are compared, since
  // the new cell changed its own row after the copy was made.
  const size_t cellStart = (cell / SpriteAtlas::kColumns) * SpriteAtlas::kCell * SpriteAtlas::kSize * 4;
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cellStart), again.begin()));
  EXPECT_EQ(AlphaInImage("Test/Released", 0.3f, 0.3f), 255);
}

TEST(SpriteAtlasHits, ANewRowMovesNoPaintedCell) {
  const std::vector<float> before = HitAnswers();
  const int height = SpriteAtlas::Get().height();
  std::vector<std::string> added;
  // Fills the free cells of the last row until one sprite too many opens a new row. With r cells
  // free that takes r + 1 sprites, so at most kColumns.
  while (SpriteAtlas::Get().height() == height) {
    added.push_back("Test/Row" + std::to_string(added.size()));
    ASSERT_TRUE(SpriteAtlas::AddPainted(added.back(), [] { return std::vector<uint8_t>(128 * 128 * 4, 200); }));
    ASSERT_LE(added.size(), static_cast<size_t>(SpriteAtlas::kColumns));
  }
  EXPECT_EQ(SpriteAtlas::Get().height(), height + SpriteAtlas::kCell);
  EXPECT_EQ(HitAnswers(), before);
  for (const std::string& s : added) EXPECT_FLOAT_EQ(SpriteAtlas::Get().AlphaAt(s, 0.6f, 0.4f), 200.0f / 255.0f);
  // The last sprite added is the one that opened the new row.
  EXPECT_EQ(AlphaInImage(added.back(), 0.6f, 0.4f), 200);
  // Every sprite's v follows the new height.
  const SpriteInfo* circle = SpriteAtlas::Get().Find("Circle");
  // Circle's bottom edge is still at pixel 127.5, so its v must have shrunk as the height grew.
  EXPECT_NEAR(circle->uv.max.y * static_cast<float>(SpriteAtlas::Get().height()), SpriteAtlas::kCell - 0.5f, 1e-2f);
}

TEST(SpriteAtlasHits, ReleasedColoursRefuseANewRowAndKeepTheHeight) {
  // Painting first and then releasing gives the same starting state whatever ran before.
  SpriteAtlas::Get().pixels();
  SpriteAtlas::ReleasePixels();
  const int height = SpriteAtlas::Get().height();
  size_t added = 0;
  // `added` counts only the successes, so after the loop it is the number in the name that was
  // refused.
  while (SpriteAtlas::AddPainted("Test/Late" + std::to_string(added),
                                 [] { return std::vector<uint8_t>(128 * 128 * 4, 90); })) {
    ASSERT_LT(++added, static_cast<size_t>(SpriteAtlas::kColumns)) << "no row was ever refused";
  }
  EXPECT_EQ(SpriteAtlas::Get().height(), height);
  // A refusal is right only when the last row is full.
  EXPECT_EQ(SpriteAtlas::Get().sprites().size() % SpriteAtlas::kColumns, 0u);
  // Nothing is added if the last row was already full at the start.
  if (added > 0) {
    EXPECT_FLOAT_EQ(SpriteAtlas::Get().AlphaAt("Test/Late0", 0.5f, 0.5f), 90.0f / 255.0f);
  }
  // With the colours painted again the image may grow.
  SpriteAtlas::Get().pixels();
  // The refused name is used again, so the refusal must not have left it registered.
  EXPECT_TRUE(SpriteAtlas::AddPainted("Test/Late" + std::to_string(added),
                                      [] { return std::vector<uint8_t>(128 * 128 * 4, 90); }));
  EXPECT_EQ(SpriteAtlas::Get().height(), height + SpriteAtlas::kCell);
}

}  // namespace
