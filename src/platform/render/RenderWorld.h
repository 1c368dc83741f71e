#pragma once
// What a scene has to draw: the enabled render components register here, so that drawing a
// frame needs no search of the scene. Particle bursts are advanced here in the animation slot
// of the frame (scaled time: slow motion slows the sparks too).
#include "platform/core/RenderList.h"
#include "platform/core/SceneSystem.h"

namespace platform {

class MeshRenderer;
class FighterLook;
class BlobShadow;
class ParticleBurst;
class StreetBackdrop;

class RenderWorld : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  void Animate(float dt) override;

  RenderList<MeshRenderer> meshes;
  RenderList<FighterLook> fighters;
  RenderList<BlobShadow> shadows;
  RenderList<ParticleBurst> particles;
  RenderList<StreetBackdrop> backdrops;
};

}  // namespace platform
