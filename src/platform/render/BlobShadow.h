#pragma once
// A soft dark disc on the ground under a fighter or a prop, drawn where its object is (the
// fighter code moves and scales the "Shadow" object).
//
// Template fields: "size" (diameter in world units, times the object's x/z scale), "opacity"
// (darkness at the centre, 0..1), "height" (lift above the object, to stay above the road).
#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"

namespace platform {

class BlobShadow : public Component {
 public:
  static void DescribeFields(Fields<BlobShadow>& f);

  float size = 1.0f;
  float opacity = 0.45f;
  float height = 0.02f;

  Mat4 ModelMatrix() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
