#include "platform/render/RenderTypes.h"

#include "platform/assets/FactoryRegistry.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/FighterLook.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/StreetBackdrop.h"

namespace platform {

void RegisterRenderTypes() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<FighterLook>("FighterLook");
  ComponentRegistry::Register<BlobShadow>("BlobShadow");
  ComponentRegistry::Register<ParticleBurst>("ParticleBurst");
  ComponentRegistry::Register<StreetBackdrop>("StreetBackdrop");
}

}  // namespace platform
