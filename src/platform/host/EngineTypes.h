#pragma once
// Registers the engine's own component types (colliders, bodies, animators, UI, audio) with
// the component registry, and loads the project's layer names. Call once at start-up,
// before templates are loaded; calling again does nothing.

namespace platform {

class Engine;

void RegisterEngineTypes();
// Reads assets/physics.json's layer names into LayerMask (and the collision matrix into physics).
void ConfigureEngine(Engine& engine);

}  // namespace platform
