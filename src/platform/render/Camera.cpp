/*
 * Turns the object's transform and the lens fields into view and projection matrices, then derives
 * screen points and culling planes from them. Nothing is cached, so a moved object or resized
 * screen counts at the next call. The main camera is likewise searched for on each call.
 */
#include "platform/render/Camera.h"
#include "platform/assets/Fields.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

namespace platform {

void Camera::DescribeFields(Fields<Camera>& f) {
  f.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane);
}

float Camera::aspect() const { return Screen::aspect(); }

Mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  // Our eye space looks along -z (as GL clips it); the object looks along +z.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec4 eye = worldToCameraMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix() * eye;
  // Keeps a point in the camera's own plane from dividing by zero.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const Vec2 ndc(clip.x / w, clip.y / w);
  // An ndc.x of 0 on a 1280 pixel wide screen gives 640. A point behind the camera still gets a
  // pixel position, mirrored, so callers must check that z is positive.
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::height()), -eye.z};
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
  // Rows of the view-projection matrix combine into the clip planes (Gribb and Hartmann).
  const Mat4 m = glm::transpose(viewProjectionMatrix());
  // GLM indexes columns, so after the transpose m[i] is row i of the original matrix.
  const Vec4 rows[4] = {m[0], m[1], m[2], m[3]};
  const Vec4 raw[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                       rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  std::array<Plane, 6> planes;
  for (size_t i = 0; i < 6; ++i) {
    const float len = glm::length(Vec3(raw[i]));
    planes[i].normal = Vec3(raw[i]) / len;
    // Dividing normal and distance by the same length keeps the plane in place and makes its
    // distances world units.
    planes[i].distance = raw[i].w / len;
  }
  return planes;
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& e = Engine::Current();
  for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
    for (GameObject* o : s->FindGameObjectsWithTag("MainCamera")) {
      if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    }
  }
  // Only when neither scene has an enabled tagged camera does an untagged one count.
  for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
    for (Camera* c : s->FindObjectsOfType<Camera>()) {
      if (c->enabled()) return c;
    }
  }
  return nullptr;
}

}  // namespace platform
