/*
 * Turns a string into positioned glyph quads. AppendGeometry calls Layout for the node's
 * rectangle; Layout has BreakLines split and measure the text, repeats that at smaller sizes when
 * bestFit asks, then walks each line from left to right. Glyph metrics are stored at the font's
 * bake size, so every use scales them by size / kBakeSize. Layout keeps nothing between calls and
 * works in canvas units; only AppendGeometry converts to screen positions.
 */
#include "platform/ui/Text.h"
#include "platform/assets/Fields.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace platform {
namespace {

// Sums advances plus the kerning between neighbours. A codepoint without a glyph adds no advance.
float WidthOf(const Font& font, const std::vector<uint32_t>& cps, float size) {
  const float k = size / Font::kBakeSize;
  float w = 0.0f;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (const Glyph* g = font.Find(cps[i])) w += g->advance * k;
    if (i > 0) w += font.Kerning(cps[i - 1], cps[i]) * k;
  }
  return w;
}

// These rely on TextAnchor's order: MiddleRight is 5, so column 5 % 3 = 2 and row 5 / 3 = 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

void Text::DescribeFields(Fields<Text>& f) {
  f.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("bestFit", &Text::bestFit)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("outlineColor", &Text::outlineColor)
      .Field("raycastTarget", &Text::raycastTarget);
}

// Fills lines word by word, each word carrying the space that follows it. Empty text still gives
// one empty line, and a final "\n" adds an empty line that counts towards the height.
std::vector<Text::Line> Text::BreakLines(const Font& font, float size, float maxWidth) const {
  std::vector<Line> lines(1);
  std::vector<uint32_t> word;
  const auto flushWord = [&] {
    if (word.empty()) return;
    Line& line = lines.back();
    std::vector<uint32_t> joined = line.codepoints;
    joined.insert(joined.end(), word.begin(), word.end());
    // A word wider than maxWidth stays whole: on an empty line it is placed even though it
    // overflows.
    if (wrap && !line.codepoints.empty() && WidthOf(font, joined, size) > maxWidth) {
      // Spaces left at the wrap would count in the line's width and shift centred or right-aligned
      // text.
      while (!lines.back().codepoints.empty() && lines.back().codepoints.back() == ' ')
        lines.back().codepoints.pop_back();
      // This may move the stored lines, so the reference `line` must not be used after it.
      lines.push_back({word, 0.0f});
    } else {
      line.codepoints = std::move(joined);
    }
    word.clear();
  };
  for (uint32_t cp : Font::Decode(text)) {
    if (cp == '\n') {
      flushWord();
      lines.push_back({});
    } else if (cp == ' ') {
      word.push_back(cp);
      flushWord();
    } else {
      word.push_back(cp);
    }
  }
  flushWord();
  for (Line& l : lines) l.width = WidthOf(font, l.codepoints, size);
  return lines;
}

std::vector<PlacedGlyph> Text::Layout(const Rect& rect, float* usedSize) const {
  std::vector<PlacedGlyph> out;
  const Font* font = Font::Default();
  // On this early return *usedSize is left as it was.
  if (!font || text.empty()) return out;
  const float lineUnits = (font->ascent() - font->descent() + font->lineGap()) / Font::kBakeSize;
  float size = fontSize;
  std::vector<Line> lines = BreakLines(*font, size, rect.width());
  // Reads `lines` and `size` by reference, so the loop below must update both before the next
  // test. The half unit absorbs rounding.
  const auto fits = [&] {
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    return widest <= rect.width() + 0.5f &&
           static_cast<float>(lines.size()) * size * lineUnits * lineSpacing <= rect.height() + 0.5f;
  };
  // Each step wraps again, since a smaller size can need fewer lines: 40, 36.8, 33.9 and so on.
  // The test precedes the shrink, so the last size can fall just below 8, and the text may still
  // overflow there.
  while (bestFit && size > 8.0f && !fits()) {
    size *= 0.92f;
    lines = BreakLines(*font, size, rect.width());
  }
  if (usedSize) *usedSize = size;
  const float k = size / Font::kBakeSize;
  const float lineHeight = size * lineUnits * lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // y points up, so the block hangs down from `top`, and the first baseline lies one ascent below
  // it.
  float top = rect.max.y;
  if (Row(alignment) == 1) top = rect.center().y + blockHeight * 0.5f;
  if (Row(alignment) == 2) top = rect.min.y + blockHeight;
  float baseline = top - font->ascent() * k;
  for (const Line& line : lines) {
    float x = rect.min.x;
    if (Column(alignment) == 1) x = rect.center().x - line.width * 0.5f;
    if (Column(alignment) == 2) x = rect.max.x - line.width;
    for (size_t i = 0; i < line.codepoints.size(); ++i) {
      const Glyph* g = font->Find(line.codepoints[i]);
      if (!g) continue;
      if (i > 0) x += font->Kerning(line.codepoints[i - 1], line.codepoints[i]) * k;
      // A glyph without width, such as a space, gives no quad but still moves the pen.
      if (g->size.x > 0.0f) {
        const Vec2 min(x + g->offset.x * k, baseline + g->offset.y * k);
        out.push_back({{min, min + g->size * k}, g->uv});
      }
      x += g->advance * k;
    }
    baseline -= lineHeight;
  }
  return out;
}

float Text::preferredWidth() const {
  const Font* font = Font::Default();
  if (!font) return 0.0f;
  float widest = 0.0f;
  size_t start = 0;
  // The `<=` admits an empty last line, and clamping npos to the size ends the loop: "ab\ncd"
  // starts at 0, then 3, then 6.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, font->Measure(text.substr(start, end - start), fontSize));
    start = end + 1;
  }
  return widest;
}

void Text::AppendGeometry(const UiNode& node, UiMesh& mesh) const {
  const Color c = DrawColor(node);
  if (c.a <= 0.0f) return;
  Color outline = outlineColor;
  // The outline fades along with its node.
  outline.a *= node.alpha;
  for (const PlacedGlyph& g : Layout(node.rect)) {
    mesh.Quad({node.ToScreen(g.rect.min), node.ToScreen(g.rect.max)}, g.uv, c, UiTexture::Font, outline);
  }
}

}  // namespace platform
