#pragma once
// A per-scene service the engine ticks at fixed points of the frame (physics, animators,
// rendering). Created on first use by Scene::System<T>() and destroyed after the scene's objects.

namespace platform {

class Scene;

class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;
  virtual ~SceneSystem() = default;

  // After the physics-step updates of one 0.02 s step.
  virtual void FixedStep(float dt) {}
  // After the delayed calls and routines of the frame, with the scaled frame time.
  virtual void Animate(float dt) {}

  Scene& scene() const { return scene_; }

 private:
  Scene& scene_;
};

}  // namespace platform
