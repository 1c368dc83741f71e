/*
 * Registers a shape with the scene's RenderWorld while it is enabled, and works out its matrix and
 * its glow at a given time.
 */
#include "platform/render/MeshRenderer.h"
#include "platform/assets/Fields.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace platform {

void MeshRenderer::DescribeFields(Fields<MeshRenderer>& f) {
  f.Field("shape", &MeshRenderer::shape)
      .Field("size", &MeshRenderer::size)
      .Field("offset", &MeshRenderer::offset)
      .Field("color", &MeshRenderer::color)
      .Field("emission", &MeshRenderer::emission)
      .Field("shine", &MeshRenderer::shine)
      .Field("outline", &MeshRenderer::outline);
}

Mat4 MeshRenderer::ModelMatrix() const {
  Mat4 m = transform()->localToWorldMatrix();
  // The factor multiplied last acts on a vertex first: the size scales the unit mesh, then the
  // offset moves it in local units, then the object's matrix applies. So the size does not stretch
  // the offset.
  m = glm::translate(m, offset);
  // Unit meshes are scaled to the size; spheres by their diameter on every axis.
  const Vec3 s = shape == MeshShape::Sphere ? Vec3(size.x) : size;
  return glm::scale(m, s);
}

float MeshRenderer::EmissionAt(float time) const {
  if (shine <= 0.0f) return emission;
  // The wave stays within 0..1: the glow is emission + shine / 2 at time 0 and peaks at emission +
  // shine at 0.125 s.
  return emission + shine * (0.5f + 0.5f * std::sin(time * 4.0f * 3.14159265f));
}

void MeshRenderer::OnEnable() { scene()->System<RenderWorld>().meshes.Add(this); }
void MeshRenderer::OnDisable() {
  if (auto* w = scene()->FindSystem<RenderWorld>()) w->meshes.Remove(this);
}

}  // namespace platform
