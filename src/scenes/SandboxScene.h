#pragma once
// The sandbox: a flat arena for tests and headless runs.

namespace platform {
class Scene;
}

namespace game {

class SandboxScene {
 public:
  static constexpr const char* kName = "Sandbox";
  static void Build(platform::Scene& scene);
};

}  // namespace game
