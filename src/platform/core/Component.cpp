/*
 * Reaches the transform and scene through the owning object, which must be set first, and passes
 * enable changes on to the scene.
 */
#include "platform/core/Component.h"

#include "platform/core/Scene.h"

namespace platform {

Transform* Component::transform() const { return owner_->transform(); }
Scene* Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an object that is inactive or not live, only the flag changes and no hook is delivered
  // here.
  if (owner_->live() && owner_->activeInHierarchy()) owner_->scene()->DeliverEnable(*this, enabled);
}

}  // namespace platform
