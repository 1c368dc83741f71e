#pragma once
// The forward renderer: draws the active and persistent scenes' render components through
// their main camera (or a default side view when a scene has none), then their UI canvases.
// Needs a current GL 3.3 context for its whole life.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/FigureMesh.h"
#include "platform/render/ItemBatch.h"
#include "platform/render/MeshShape.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/StreetBuilder.h"

namespace platform {

class Engine;
class Scene;
class FighterLook;
class Frustum;
class GpuMesh;
class MeshRenderer;
class RenderWorld;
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
  int figures = 0;  // drawn, after culling
  int figureParts = 0;
  int streetChunks = 0;  // drawn, after culling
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
  // A run of a scene's props, baked while the shapes in its slots stay the same.
  struct ItemGroup {
    ItemBatch layout;  // shapes and slot ranges (the vertices live on the GPU)
    std::unique_ptr<GpuMesh> mesh;
    // This frame's, per slot: the matrix with the colour and glow in its bottom row, the
    // normal matrix, and whether the prop is drawn in each pass.
    std::vector<Mat4> looks;
    std::vector<glm::mat3> normals;
    std::vector<uint8_t> shaded, inked;
    std::vector<float> cutFor;  // per slot, the curve's radius in pixels its cut was chosen for
  };
  struct ItemSet {
    std::vector<ItemGroup> groups;
    bool seen = false;
  };
  // A fighter's figure, baked while its key stays the same.
  struct BakedFigure {
    FigureMesh layout;  // key and part order (the vertices live on the GPU)
    std::unique_ptr<GpuMesh> mesh;
    bool seen = false;
  };
  struct FigureDraw {
    const BakedFigure* figure;
    size_t firstPart;  // in partMatrices_
    int partCount;
  };
  // What turns a figure's distance into its size on screen this frame.
  struct FigureScale {
    Mat4 viewProjection{1.0f};
    float focalPixels = 1.0f;  // pixels a metre at a depth of one metre
  };
  struct BakedBackdrop {
    std::weak_ptr<const void> source;  // the pieces it was baked from
    bool seen = false;
    std::vector<StreetChunk> chunks;
    std::vector<StreetFace> occluders;
    std::unique_ptr<GpuMesh> mesh;
  };
  struct BackdropDraw {
    const BakedBackdrop* backdrop;
    Mat4 model;
    glm::mat3 normalMatrix{1.0f};            // the model's, for its normals
    std::vector<const StreetChunk*> chunks;  // those in view
    // Chunks in view that nearer faces partly hide, each drawn only within the bounds of the
    // rest (x, y, width, height in pixels).
    std::vector<std::pair<const StreetChunk*, std::array<int, 4>>> clipped;
    bool upright = true;  // its tops face up enough to keep off the rim light
    // Per chunk of `chunks` and of `clipped`: whether it lies wholly nearer the camera than the
    // fog's start this frame.
    std::vector<uint8_t> clear, clippedClear;
  };

  ViewSetup SetUpView(int width, int height) const;
  SceneLighting FindLighting(Engine& engine) const;
  void Collect(Scene& scene, const Frustum& frustum);
  void CollectBackdrop(StreetBackdrop& backdrop, const Frustum& frustum);
  void CollectFigure(FighterLook& look, const Frustum& frustum);
  void LeaveOutHiddenChunks(const ViewSetup& view, int width, int height);
  void CollectItems(const RenderWorld& world, const Frustum& frustum, float now);
  // The props from `first` on (a batch's worth) into one group; true if any is in view.
  // How many pixels a metre spans at a point this frame.
  float PixelsPerMetre(const Vec3& at) const;
  bool CollectItemGroup(ItemGroup& group, const std::vector<MeshRenderer*>& meshes, size_t first,
                        const Frustum& frustum, float now);
  void DrawSky(const SceneLighting& light);
  static void SetSceneUniforms(ShaderProgram& program, const ViewSetup& view, const SceneLighting& light);
  void DrawOpaque(const ViewSetup& view, const SceneLighting& light);
  void DrawFigures(ShaderProgram& program, bool outlinePass);
  void DrawBackdrops(ShaderProgram& program, bool outlinePass, const ViewSetup& view, const SceneLighting& light);
  enum class BackdropPart { Round, Fronts, Sides, Tops, Ink };
  // Which chunks a draw takes: all of them, or only those the fog leaves out or reaches.
  enum class ChunkFog { Any, Clear, Fogged };
  void MarkFogFreeChunks(const ViewSetup& view, const SceneLighting& light);
  void DrawBackdropFronts(const ViewSetup& view);
  void DrawBackdropTops();
  // One part of a draw's chunks, in the program in use, with uModel and uNormalMatrix set.
  void DrawBackdropPart(const BackdropDraw& draw, IndexRange StreetChunk::*part, ChunkFog fog);
  // One part without the rim light, each chunk with the fog-free or the fogged program.
  void DrawRimlessPart(const BackdropDraw& draw, IndexRange StreetChunk::*part);
  // One part of each chunk in view, of every backdrop.
  void DrawBackdropRanges(ShaderProgram& program, BackdropPart part);
  void DrawChunkRuns(const BackdropDraw& draw, IndexRange StreetChunk::*part, ChunkFog fog = ChunkFog::Any);
  void DrawClippedChunks(const BackdropDraw& draw, IndexRange StreetChunk::*part, ChunkFog fog = ChunkFog::Any);
  void DrawItems(ShaderProgram& program, bool outlinePass);
  void DrawShadows(Scene& scene, const ViewSetup& view, const Frustum& frustum);
  void DrawParticles(Scene& scene, const ViewSetup& view);

  std::unique_ptr<ShaderProgram> toon_, ink_, scenery_, sceneryTop_, sceneryClear_, figureToon_, figureInk_, itemToon_,
      itemInk_, sky_, shadow_, particle_;
  std::unique_ptr<UiRenderer> ui_;
  std::map<const RenderWorld*, ItemSet> itemSets_;
  std::map<const StreetBackdrop*, BakedBackdrop> backdrops_;
  std::map<const FighterLook*, BakedFigure> figures_;
  std::unique_ptr<GpuMesh> shadowDisc_;
  unsigned int particleVao_ = 0, particleVbo_ = 0, skyVao_ = 0, skyVbo_ = 0;
  std::vector<const ItemGroup*> itemDraws_;
  std::vector<FigureDraw> figureDraws_;
  std::vector<Mat4> partMatrices_;
  FigureScale figureScale_;
  std::vector<BackdropDraw> backdropDraws_;
  std::vector<Vec2> skyCells_;  // where the sky may show this frame, two triangles a run of open slices
  RenderStats stats_;
};

}  // namespace platform
