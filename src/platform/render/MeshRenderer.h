#pragma once
// Draws one procedural shape on its object, toon-shaded with an outline.
//
// Template fields: "shape" ("Box", "Sphere", "Capsule", "Cylinder", "Plane", "RoundedBox"),
// "size" (full extents in the object's local space, before its scale: a sphere uses x as its
// diameter, a capsule and a cylinder x as the diameter and y as the height along local y, a
// plane x and z), "offset" (local centre), "color", "emission" (0 = lit only, 1 = glows at
// full colour), "shine" (a glow that pulses twice a second up to this much more emission: lying
// weapons and pickups), "outline" (draw the dark edge).
#include "platform/assets/CodecFwd.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/MeshShape.h"

namespace platform {

class MeshRenderer : public Component {
 public:
  static void DescribeFields(Fields<MeshRenderer>& f);

  MeshShape shape = MeshShape::Box;
  Vec3 size{1.0f};
  Vec3 offset{0.0f};
  Color color = Color::White();
  float emission = 0.0f;
  float shine = 0.0f;
  bool outline = true;

  // Emission at a moment of game time (the shine pulses with it).
  float EmissionAt(float time) const;

  // The shape's local-to-world matrix (the object's, then offset and size).
  Mat4 ModelMatrix() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
