#pragma once
// The service objects every scene of the game contains: the ads manager and the analytics
// gateway (the first of each survives scene loads, later ones destroy themselves) and the
// scene's own analytics counter.
namespace platform {
class Scene;
}

namespace game {

void AddServicesObjects(platform::Scene& scene);

}  // namespace game
