/*
 * Enters the render components in the component registry and hands the asset checks a function
 * that tries out the street layouts. That function parses each .json file directly inside the
 * render folder and adds failures to the caller's list.
 */
#include "platform/render/RenderTypes.h"
#include <nlohmann/json.hpp>

#include <filesystem>

#include "platform/assets/AssetChecks.h"
#include "platform/assets/FactoryRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/FighterLook.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/StreetBackdrop.h"

namespace platform {
namespace {

// Street layouts live in assets/render/; a bad one is reported by check-assets, not only when
// a scene first shows it.
void CheckStreetLayouts(Resources& res, std::vector<AssetError>& errors) {
  std::error_code ec;
  const std::filesystem::path dir = res.root() / "render";
  // A missing folder means nothing to check: with an error code passed, the test returns false
  // instead of throwing.
  if (!std::filesystem::is_directory(dir, ec)) return;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string file = "render/" + entry.path().filename().string();
    try {
      // The parsed layout is dropped; the call matters only for the AssetError it may throw.
      StreetLayout::FromJson(res.LoadJson(file), file);
    } catch (const AssetError& e) {
      // Caught per file, so one bad layout does not hide errors in the rest.
      errors.push_back(e);
    }
  }
}

}  // namespace

void RegisterRenderTypes() {
  AssetChecks::Register("street layouts", CheckStreetLayouts);
  OA_REGISTER(ComponentRegistry, Camera);
  OA_REGISTER(ComponentRegistry, MeshRenderer);
  OA_REGISTER(ComponentRegistry, FighterLook);
  OA_REGISTER(ComponentRegistry, BlobShadow);
  OA_REGISTER(ComponentRegistry, ParticleBurst);
  OA_REGISTER(ComponentRegistry, StreetBackdrop);
}

}  // namespace platform
