/*
 * Sets up the engine's component types once per process, then applies the project's physics.json
 * if it has one. ConfigureEngine registers the types itself; a repeated call skips that part but
 * reads the layers again.
 */
#include "platform/host/EngineTypes.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include "platform/anim/AnimTypes.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace platform {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPhysicsTypes();
  RegisterAnimTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
}

void ConfigureEngine(Engine& engine) {
  RegisterEngineTypes();
  Resources& res = engine.resources();
  // The file is optional: without it, layer names and physics settings stay as they were.
  if (!res.FileExists("physics.json")) return;
  const Json& doc = res.LoadJson("physics.json");
  if (!doc.contains("layers") || !doc["layers"].is_array()) {
    throw AssetError("physics.json", "$.layers", "an array of layer names");
  }
  std::vector<std::string> names;
  DecodeContext ctx("physics.json", &res);
  // Adds "layers" to the path, so a decoding error points at the right field of physics.json.
  PathScope scope(ctx, "layers");
  Decode(doc["layers"], names, ctx);
  LayerMask::SetNames(names);
  ConfigurePhysics(doc);
}

}  // namespace platform
