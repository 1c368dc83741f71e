#pragma once
// A text label in DejaVu Sans Bold. Lines break at "\n" and, with wrap on, between words that
// would pass the rectangle's width; bestFit shrinks the size until the text fits. An outline
// colour with alpha above 0 draws a dark edge around the letters (legible over the fight).
//
// Template fields: "text", "fontSize" (canvas units, the height of a line of text),
// "color", "alignment" (TextAnchor names), "wrap", "bestFit", "lineSpacing", "outlineColor",
// "raycastTarget".
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class Font;

struct PlacedGlyph {
  Rect rect;  // canvas units
  Rect uv;
};

class Text : public Graphic {
 public:
  static void DescribeFields(Fields<Text>& f);

  std::string text;
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bestFit = false;
  float lineSpacing = 1.0f;
  Color outlineColor = Color::Clear();

  // Glyph quads for a rectangle (canvas units); the size used goes to *usedSize.
  std::vector<PlacedGlyph> Layout(const Rect& rect, float* usedSize = nullptr) const;
  // Width of the widest line at fontSize without wrapping.
  float preferredWidth() const;

  void AppendGeometry(const UiNode& node, UiMesh& mesh) const override;

 private:
  struct Line {
    std::vector<uint32_t> codepoints;
    float width = 0.0f;
  };
  std::vector<Line> BreakLines(const Font& font, float size, float maxWidth) const;
};

}  // namespace platform
