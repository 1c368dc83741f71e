/*
 * Lays the shadow flat at its object's position and keeps it in the scene's RenderWorld list while
 * enabled.
 */
#include "platform/render/BlobShadow.h"
#include "platform/assets/Fields.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace platform {

void BlobShadow::DescribeFields(Fields<BlobShadow>& f) {
  f.Field("size", &BlobShadow::size).Field("opacity", &BlobShadow::opacity).Field("height", &BlobShadow::height);
}

Mat4 BlobShadow::ModelMatrix() const {
  const Transform* t = transform();
  const Vec3 s = t->lossyScale();
  // Lies flat whatever its object's rotation: only the position and the ground-plane scale count.
  Mat4 m = glm::translate(Mat4(1.0f), t->position() + Vec3(0.0f, height, 0.0f));
  // With size 1, an x scale of 2 and a z scale of 1 give a 2 by 1 ellipse.
  return glm::scale(m, Vec3(size * s.x, 1.0f, size * s.z));
}

void BlobShadow::OnEnable() { scene()->System<RenderWorld>().shadows.Add(this); }
void BlobShadow::OnDisable() {
  // Without a RenderWorld in the scene there is no list to leave.
  if (auto* w = scene()->FindSystem<RenderWorld>()) w->shadows.Remove(this);
}

}  // namespace platform
