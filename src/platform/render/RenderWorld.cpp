/*
 * Passes the same time step on to each registered particle burst.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/ParticleBurst.h"

namespace platform {

void RenderWorld::Animate(float dt) {
  for (ParticleBurst* p : particles) p->Advance(dt);
}

}  // namespace platform
