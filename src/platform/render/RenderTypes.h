#pragma once
// Registers the render components (Camera, MeshRenderer, FighterLook, BlobShadow,
// ParticleBurst, StreetBackdrop) with the component registry.

namespace platform {

void RegisterRenderTypes();

}  // namespace platform
