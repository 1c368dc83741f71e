#pragma once
// A picture in the UI: a sprite drawn by code (see SpriteAtlas), tinted by its colour, simple,
// sliced or filled (health bars, the power-up bar, radial timers). A Horizontal or Vertical fill
// of a sliced sprite is itself sliced, so a rounded bar stays rounded as it drains.
//
// Template fields: "sprite", "color", "raycastTarget", "type" ("Simple", "Sliced", "Filled"),
// "fillMethod" ("Horizontal", "Vertical", "Radial360"), "fillOrigin", "fillClockwise",
// "fillAmount" (0..1).
#include "platform/assets/CodecFwd.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageType.h"
#include "platform/ui/Sprite.h"

namespace platform {

struct SpriteInfo;

class Image : public Graphic {
 public:
  static void DescribeFields(Fields<Image>& f);

  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;

  void AppendGeometry(const UiNode& node, UiMesh& mesh) const override;

 private:
  void AppendSimple(const Rect& screen, const Color& c, UiMesh& mesh) const;
  static float SliceBorder(const SpriteInfo& s, const Rect& screen, float pixelsPerUnit);
  static void AppendSlicedCells(const SpriteInfo& s, const Rect& laid, float b, const Rect& clip, const Color& c,
                                UiMesh& mesh);
  void AppendSliced(const Rect& screen, float pixelsPerUnit, const Color& c, UiMesh& mesh) const;
  void AppendLinearFill(const Rect& screen, float pixelsPerUnit, const Color& c, UiMesh& mesh) const;
  Rect FromOrigin(const Rect& r, int axis, float length) const;
  void AppendRadialFill(const Rect& screen, const Color& c, UiMesh& mesh) const;
};

}  // namespace platform
