#pragma once
// The forward renderer: draws the active and persistent scenes' render components through
// their main camera (or a default side view when a scene has none), then their UI canvases.
// Needs a current GL 3.3 context for its whole life.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshShape.h"
#include "platform/render/SceneLighting.h"

namespace platform {

class Engine;
class Scene;
class GpuMesh;
class ShaderProgram;
class StreetBackdrop;
class UiRenderer;
struct RenderStats;

struct ViewSetup {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 position{0.0f};
  Vec3 right{0, 0, 1};
  Vec3 up{0, 1, 0};
};

// What the last frame drew, for the benchmark and for checks.
struct RenderStats {
  int drawCalls = 0;
  int meshes = 0;
  int figureParts = 0;
  int particles = 0;
  int shadows = 0;
  int uiQuads = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame into the current framebuffer of the given size.
  void Render(Engine& engine, int width, int height);
  const RenderStats& stats() const { return stats_; }

  // The frame just drawn, top row first, 8-bit RGBA.
  static std::vector<uint8_t> ReadPixels(int width, int height);

 private:
  struct DrawItem {
    const GpuMesh* mesh;
    Mat4 model;
    Vec4 color;
    float emission;
    bool outline;
  };

  ViewSetup SetUpView(int width, int height) const;
  SceneLighting FindLighting(Engine& engine) const;
  void Collect(Scene& scene);
  void CollectBackdrop(StreetBackdrop& backdrop);
  void DrawSky(const SceneLighting& light);
  static void SetSceneUniforms(ShaderProgram& program, const ViewSetup& view, const SceneLighting& light);
  void DrawOpaque(const ViewSetup& view, const SceneLighting& light);
  void DrawShadows(Scene& scene, const ViewSetup& view);
  void DrawParticles(Scene& scene, const ViewSetup& view);
  const GpuMesh& Unit(MeshShape shape);
  const GpuMesh& Capsule(float diameter, float height);

  std::unique_ptr<ShaderProgram> toon_, ink_, sky_, shadow_, particle_;
  std::unique_ptr<UiRenderer> ui_;
  std::map<MeshShape, std::unique_ptr<GpuMesh>> units_;
  std::map<std::pair<int, int>, std::unique_ptr<GpuMesh>> capsules_;
  struct BakedBackdrop {
    std::weak_ptr<const void> source;  // the pieces it was baked from
    bool seen = false;
    std::unique_ptr<GpuMesh> mesh;
  };
  std::map<const StreetBackdrop*, BakedBackdrop> backdrops_;
  std::unique_ptr<GpuMesh> shadowDisc_;
  unsigned int emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0;
  std::vector<DrawItem> items_, backdropItems_;
  RenderStats stats_;
};

}  // namespace platform
