#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/FighterLook.h"
#include "platform/render/FigurePart.h"
#include "platform/render/FogReach.h"
#include "platform/render/Frustum.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/SkyCover.h"
#include "platform/render/StreetBackdrop.h"
#include "platform/render/StreetOcclusion.h"
#include "platform/render/UiRenderer.h"

namespace platform {
namespace {

Vec3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }

// The side view used when a scene has no camera: the arena from +x, a little above.
constexpr float kDefaultFov = 40.0f;
const Vec3 kDefaultCameraPosition{13.0f, 3.5f, 0.0f};
const Vec3 kDefaultCameraAngles{6.3f, -90.0f, 0.0f};

struct ParticleVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
  float style;
};

// More than the outline pushes a surface out at any distance the camera holds the fight.
constexpr float kOutlineReach = 0.1f;
// The inverted hull's width, per unit of distance from the camera.
constexpr float kOutlineWidth = 0.0022f;

// The world box around a local box moved by a matrix.
void TransformBox(const Mat4& m, const Vec3& lo, const Vec3& hi, Vec3& outLo, Vec3& outHi) {
  outLo = Vec3(1e30f);
  outHi = Vec3(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    const Vec3 w(m * Vec4(corner, 1.0f));
    outLo = glm::min(outLo, w);
    outHi = glm::max(outHi, w);
  }
}

// The radius of a prop's roundest curve in the world, in metres (none for flat shapes).
float CurveRadius(const MeshRenderer& m, const Mat4& model) {
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  switch (m.shape) {
    case MeshShape::Sphere:
    case MeshShape::Cylinder:
      return 0.5f * scale;
    case MeshShape::RoundedBox:
      return 0.3f * scale;
    case MeshShape::Capsule:
      return 0.5f * m.size.x * scale;
    case MeshShape::Box:
    case MeshShape::Plane:
      break;
  }
  return 0.0f;
}

// A mesh cut for one size on screen is kept while the size stays within a fifth or so of it,
// so that something near a threshold of the cut is not baked again every few frames.
float HeldCut(float wanted, float bakedFor) {
  return wanted > bakedFor * 0.8f && wanted < bakedFor * 1.25f ? bakedFor : wanted;
}

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

Renderer::Renderer()
    : toon_(std::make_unique<ShaderProgram>("toon", shaders::kToonVertex, shaders::kToonFragment)),
      ink_(std::make_unique<ShaderProgram>("ink", shaders::kSceneryInkVertex, shaders::kInkFragment)),
      scenery_(std::make_unique<ShaderProgram>("scenery", shaders::kSceneryVertex, shaders::kSceneryFragment)),
      sceneryTop_(
          std::make_unique<ShaderProgram>("scenery top", shaders::kSceneryVertex, shaders::kSceneryTopFragment)),
      sceneryClear_(
          std::make_unique<ShaderProgram>("scenery clear", shaders::kSceneryVertex, shaders::kSceneryClearFragment)),
      figureToon_(std::make_unique<ShaderProgram>("figure", shaders::kFigureVertex, shaders::kFigureToonFragment)),
      figureInk_(std::make_unique<ShaderProgram>("figure ink", shaders::kFigureInkVertex, shaders::kHullInkFragment)),
      itemToon_(std::make_unique<ShaderProgram>("item", shaders::kItemVertex, shaders::kToonFragment)),
      itemInk_(std::make_unique<ShaderProgram>("item ink", shaders::kItemInkVertex, shaders::kHullInkFragment)),
      sky_(std::make_unique<ShaderProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment)),
      shadow_(std::make_unique<ShaderProgram>("shadow", shaders::kShadowVertex, shaders::kShadowFragment)),
      particle_(std::make_unique<ShaderProgram>("particle", shaders::kParticleVertex, shaders::kParticleFragment)),
      ui_(std::make_unique<UiRenderer>()),
      shadowDisc_(std::make_unique<GpuMesh>(MeshBuilder::Disc(1.0f, 24))) {
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, style)));
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Vec2)), nullptr);
  glBindVertexArray(0);
}

Renderer::~Renderer() {
  glDeleteBuffers(1, &skyVbo_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &particleVbo_);
  glDeleteVertexArrays(1, &particleVao_);
}

ViewSetup Renderer::SetUpView(int width, int height) const {
  ViewSetup v;
  const Camera* camera = Camera::main();
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
  Vec3 position = kDefaultCameraPosition;
  Quat rotation = EulerDegrees(kDefaultCameraAngles);
  float fov = kDefaultFov, nearPlane = 0.3f, farPlane = 1000.0f;
  if (camera) {
    position = camera->transform()->position();
    rotation = camera->transform()->rotation();
    fov = camera->fieldOfView;
    nearPlane = camera->nearClipPlane;
    farPlane = camera->farClipPlane;
  }
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  v.view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
  v.projection = glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
  v.position = position;
  v.right = rotation * Vec3(1, 0, 0);
  v.up = rotation * Vec3(0, 1, 0);
  return v;
}

SceneLighting Renderer::FindLighting(Engine& engine) const {
  for (Scene* s : {&engine.activeScene(), &engine.persistentScene()}) {
    if (auto* w = s->FindSystem<RenderWorld>(); w && w->backdrops.size() > 0) {
      return (*w->backdrops.begin())->street().lighting;
    }
  }
  return {};
}

void Renderer::CollectBackdrop(StreetBackdrop& backdrop, const Frustum& frustum) {
  BakedBackdrop& baked = backdrops_[&backdrop];
  baked.seen = true;
  // A backdrop reloaded, or a new one where an old one was, bakes again.
  const auto pieces = backdrop.sharedPieces();
  if (!baked.mesh || baked.source.lock() != pieces) {
    BakedStreet street = StreetBuilder::Bake(*pieces);
    baked.mesh = std::make_unique<GpuMesh>(street.mesh);
    baked.chunks = std::move(street.chunks);
    baked.occluders = std::move(street.occluders);
    baked.source = pieces;
  }
  BackdropDraw draw{&baked, backdrop.transform()->localToWorldMatrix()};
  draw.normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
  const Vec3 up = glm::normalize(draw.normalMatrix * Vec3(0, 1, 0));
  draw.upright = up.y >= StreetBuilder::kRimlessUp;
  for (const StreetChunk& c : baked.chunks) {
    Vec3 lo, hi;
    TransformBox(draw.model, c.boundsMin, c.boundsMax, lo, hi);
    if (frustum.Intersects(lo, hi)) draw.chunks.push_back(&c);
  }
  stats_.streetChunks += static_cast<int>(draw.chunks.size());
  backdropDraws_.push_back(std::move(draw));
}

void Renderer::CollectFigure(FighterLook& look, const Frustum& frustum) {
  BakedFigure& baked = figures_[&look];
  baked.seen = true;
  const std::vector<FigurePart> parts = look.Parts();
  Vec3 lo, hi;
  FigureMesh::Bounds(parts, lo, hi);
  if (parts.empty() || !frustum.Intersects(lo, hi)) return;
  // The cut follows the figure's size on screen, loosely.
  float pixelsPerMetre = PixelsPerMetre((lo + hi) * 0.5f);
  if (baked.mesh) pixelsPerMetre = HeldCut(pixelsPerMetre, baked.layout.pixelsPerMetre);
  if (!baked.mesh || baked.layout.key != FigureMesh::KeyOf(parts, pixelsPerMetre)) {
    baked.layout = FigureMesh::Bake(parts, pixelsPerMetre);
    baked.mesh = std::make_unique<GpuMesh>(baked.layout.mesh);
    baked.layout.mesh = {};
  }
  const size_t first = partMatrices_.size();
  baked.layout.PartMatrices(parts, partMatrices_);
  const int count = static_cast<int>(partMatrices_.size() - first);
  figureDraws_.push_back({&baked, first, count});
  ++stats_.figures;
  stats_.figureParts += count;
}

void Renderer::CollectItems(const RenderWorld& world, const Frustum& frustum, float now) {
  ItemSet& set = itemSets_[&world];
  set.seen = true;
  const std::vector<MeshRenderer*>& meshes = world.meshes.items();
  constexpr auto kSlots = static_cast<size_t>(ItemBatch::kSlots);
  set.groups.resize((meshes.size() + kSlots - 1) / kSlots);
  for (size_t g = 0; g < set.groups.size(); ++g) {
    if (CollectItemGroup(set.groups[g], meshes, g * kSlots, frustum, now)) itemDraws_.push_back(&set.groups[g]);
  }
}

float Renderer::PixelsPerMetre(const Vec3& at) const {
  return figureScale_.focalPixels / std::max((figureScale_.viewProjection * Vec4(at, 1.0f)).w, 0.01f);
}

bool Renderer::CollectItemGroup(ItemGroup& group, const std::vector<MeshRenderer*>& meshes, size_t first,
                                const Frustum& frustum, float now) {
  const size_t n = std::min(meshes.size() - first, static_cast<size_t>(ItemBatch::kSlots));
  std::vector<ItemShape> shapes(n);
  std::vector<float> cutFor(n);
  group.looks.assign(n, Mat4(1.0f));
  group.normals.assign(n, glm::mat3(1.0f));
  group.shaded.assign(n, 0);
  group.inked.assign(n, 0);
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    const MeshRenderer* m = meshes[first + i];
    const bool capsule = m->shape == MeshShape::Capsule;
    const Mat4 model = capsule ? glm::translate(m->transform()->localToWorldMatrix(), m->offset) : m->ModelMatrix();
    // The cut follows the prop's size on screen, loosely.
    float radius = CurveRadius(*m, model) * PixelsPerMetre(Vec3(model[3]));
    if (i < group.cutFor.size()) radius = HeldCut(radius, group.cutFor[i]);
    cutFor[i] = radius;
    shapes[i] = ItemShape::Of(m->shape, m->size.x, m->size.y, ItemShape::DetailFor(m->shape, radius));
    Vec3 lo, hi;
    // Unit meshes span -0.5..0.5; a capsule mesh is built at its size around the offset.
    const Vec3 half = capsule ? Vec3(m->size.x, m->size.y, m->size.x) * 0.5f : Vec3(0.5f);
    TransformBox(model, -half, half, lo, hi);
    if (!frustum.Intersects(lo - Vec3(kOutlineReach), hi + Vec3(kOutlineReach))) continue;
    Mat4& look = group.looks[i];
    look = model;
    look[0][3] = m->color.r;
    look[1][3] = m->color.g;
    look[2][3] = m->color.b;
    look[3][3] = m->EmissionAt(now);
    group.normals[i] = glm::transpose(glm::inverse(glm::mat3(model)));
    group.shaded[i] = 1;
    group.inked[i] = m->outline ? 1 : 0;
    any = true;
    ++stats_.meshes;
  }
  if (!any) return false;
  if (!group.mesh || group.layout.key != shapes) {
    group.layout = ItemBatch::Bake(shapes);
    group.cutFor = std::move(cutFor);
    group.mesh = std::make_unique<GpuMesh>(group.layout.mesh);
    group.layout.mesh = {};
  }
  return true;
}

void Renderer::Collect(Scene& scene, const Frustum& frustum) {
  RenderWorld* world = scene.FindSystem<RenderWorld>();
  if (!world) return;
  for (StreetBackdrop* b : world->backdrops) CollectBackdrop(*b, frustum);
  CollectItems(*world, frustum, scene.engine().time().time);
  for (FighterLook* f : world->fighters) CollectFigure(*f, frustum);
}

// The skyline's chunks stand mostly behind the houses and show only through the gaps between
// them: drawn whole, they would only be rejected by depth, pixel by pixel. A chunk hidden
// whole is left out; one hidden in part is drawn only within the bounds of what may show.
void Renderer::LeaveOutHiddenChunks(const ViewSetup& view, int width, int height) {
  StreetOcclusion occlusion(view.projection * view.view, view.position, width, height);
  for (const BackdropDraw& d : backdropDraws_) occlusion.AddFaces(d.backdrop->occluders, d.model);
  // The same faces, once on the screen, tell where the sky may show.
  SkyCover cover(view.projection * view.view, view.position, width, height);
  cover.Cover(occlusion.faces());
  skyCells_ = cover.OpenTriangles();
  for (BackdropDraw& d : backdropDraws_) {
    const auto hidden = std::erase_if(d.chunks, [&](const StreetChunk* c) {
      Vec3 lo, hi;
      TransformBox(d.model, c->boundsMin, c->boundsMax, lo, hi);
      const StreetOcclusion::ScreenRect open = occlusion.OpenPart(lo, hi, kOutlineWidth);
      if (open.lo.x >= open.hi.x || open.lo.y >= open.hi.y) return true;
      // A stretch of the ground is a handful of triangles: a draw call of its own for each
      // of its parts would cost more than the pixels a scissor spares.
      if (!open.cut || c->groundCut) return false;
      const int x0 = static_cast<int>(std::floor(open.lo.x)), y0 = static_cast<int>(std::floor(open.lo.y));
      const int x1 = static_cast<int>(std::ceil(open.hi.x)), y1 = static_cast<int>(std::ceil(open.hi.y));
      d.clipped.push_back({c, {x0, y0, x1 - x0, y1 - y0}});
      return true;
    });
    stats_.streetChunks -= static_cast<int>(hidden - d.clipped.size());
  }
}

// After the opaque pass: the far-plane cells pass the depth test only where the cleared
// depth is left, so the sky is shaded just where it shows; the cells the street's faces cover,
// alone or together, are not even drawn.
void Renderer::DrawSky(const SceneLighting& light) {
  const std::vector<Vec2>& cells = skyCells_;
  if (cells.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  sky_->Use();
  sky_->Set("uTop", ToVec3(light.skyTop));
  sky_->Set("uHorizon", ToVec3(light.skyHorizon));
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(Vec2)), cells.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(cells.size()));
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

void Renderer::SetSceneUniforms(ShaderProgram& program, const ViewSetup& view, const SceneLighting& light) {
  program.Use();
  program.Set("uViewProj", view.projection * view.view);
  program.Set("uLightDir", glm::normalize(light.lightDirection));
  program.Set("uLightColor", ToVec3(light.lightColor));
  program.Set("uAmbient", ToVec3(light.ambient));
  program.Set("uRim", ToVec3(light.rim));
  program.Set("uCameraPos", view.position);
  program.Set("uFogColor", ToVec3(light.fogColor));
  program.Set("uFog", Vec2(light.fogStart, light.fogEnd));
}

void Renderer::DrawOpaque(const ViewSetup& view, const SceneLighting& light) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  // The view mirrors the world (it is read as left-handed), which turns front faces clockwise.
  glFrontFace(GL_CW);
  // Fighters and props go before the street that stands behind them, so the depth test
  // rejects the street's hidden pixels before they are shaded.
  for (bool outlinePass : {false, true}) {
    // A software rasterizer starts on the draws only once they are flushed: handed the shaded
    // pass here, its threads shade the street and the fighters while this thread goes on to
    // set up the outlines, the shadows and the UI.
    if (outlinePass) glFlush();
    glCullFace(outlinePass ? GL_FRONT : GL_BACK);
    ShaderProgram& figure = outlinePass ? *figureInk_ : *figureToon_;
    SetSceneUniforms(figure, view, light);
    if (outlinePass) figure.Set("uOutline", kOutlineWidth);
    DrawFigures(figure, outlinePass);
    ShaderProgram& items = outlinePass ? *itemInk_ : *itemToon_;
    SetSceneUniforms(items, view, light);
    if (outlinePass) items.Set("uOutline", kOutlineWidth);
    DrawItems(items, outlinePass);
    ShaderProgram& program = outlinePass ? *ink_ : *toon_;
    SetSceneUniforms(program, view, light);
    program.Set("uOutline", outlinePass ? kOutlineWidth : 0.0f);
    DrawBackdrops(program, outlinePass, view, light);
  }
  glDisable(GL_CULL_FACE);
}

void Renderer::DrawFigures(ShaderProgram& program, bool outlinePass) {
  program.Set("uColor", Vec4(1.0f));
  for (const FigureDraw& d : figureDraws_) {
    program.Set("uParts", &partMatrices_[d.firstPart], d.partCount);
    const GpuMesh& mesh = *d.figure->mesh;
    if (outlinePass) {
      mesh.DrawRange(0, d.figure->layout.outlineIndexCount);
    } else {
      mesh.Draw();
    }
    ++stats_.drawCalls;
  }
}

// Props in view one after another in a group are one draw.
void Renderer::DrawItems(ShaderProgram& program, bool outlinePass) {
  program.Set("uColor", Vec4(1.0f));
  if (!outlinePass) program.Set("uEmission", 0.0f);
  for (const ItemGroup* g : itemDraws_) {
    const auto n = static_cast<int>(g->looks.size());
    program.Set("uItems", g->looks.data(), n);
    program.Set("uItemNormals", g->normals.data(), n);
    const std::vector<uint8_t>& drawn = outlinePass ? g->inked : g->shaded;
    const std::vector<int>& firstIndex = g->layout.firstIndex;
    for (int i = 0; i < n;) {
      if (!drawn[static_cast<size_t>(i)]) {
        ++i;
        continue;
      }
      const int start = i;
      while (i < n && drawn[static_cast<size_t>(i)]) ++i;
      const int from = firstIndex[static_cast<size_t>(start)];
      g->mesh->DrawRange(from, firstIndex[static_cast<size_t>(i)] - from);
      ++stats_.drawCalls;
    }
  }
}

// The round pieces (lamps, cars) go first with the toon program; the boxes' fronts, sides and
// tops follow, nearest first, with programs of their own that light them per vertex, far
// cheaper per pixel.
void Renderer::DrawBackdrops(ShaderProgram& program, bool outlinePass, const ViewSetup& view,
                             const SceneLighting& light) {
  program.Set("uColor", Vec4(1.0f));
  if (outlinePass) {
    DrawBackdropRanges(program, BackdropPart::Ink);
    return;
  }
  program.Set("uEmission", 0.0f);
  DrawBackdropRanges(program, BackdropPart::Round);
  SetSceneUniforms(*scenery_, view, light);
  scenery_->Set("uColor", Vec4(1.0f));
  SetSceneUniforms(*sceneryTop_, view, light);
  sceneryTop_->Set("uColor", Vec4(1.0f));
  SetSceneUniforms(*sceneryClear_, view, light);
  sceneryClear_->Set("uColor", Vec4(1.0f));
  MarkFogFreeChunks(view, light);
  DrawBackdropFronts(view);
  scenery_->Use();
  DrawBackdropRanges(*scenery_, BackdropPart::Sides);
  DrawBackdropTops();
}

void Renderer::MarkFogFreeChunks(const ViewSetup& view, const SceneLighting& light) {
  const auto clear = [&](const BackdropDraw& d, const StreetChunk& c) -> uint8_t {
    Vec3 lo, hi;
    TransformBox(d.model, c.boundsMin, c.boundsMax, lo, hi);
    return BeforeFogStart(lo, hi, view.position, light.fogStart) ? 1 : 0;
  };
  for (BackdropDraw& d : backdropDraws_) {
    d.clear.clear();
    for (const StreetChunk* c : d.chunks) d.clear.push_back(clear(d, *c));
    d.clippedClear.clear();
    for (const auto& [c, box] : d.clipped) d.clippedClear.push_back(clear(d, *c));
  }
}

namespace {

// The scenery's rim light shows only on faces seen more than about 68 degrees off their normal
// (kSceneryFragment's 1 - cos above 0.62), a little less here to be safe.
constexpr float kRimlessCos = 0.4f;

// Whether every pixel of a face turned `normal` (world) is seen from within kRimlessCos of it:
// the view's rays through the screen's corners bound the angle, the set of rays close enough
// to the normal being convex.
bool SeenHeadOn(const ViewSetup& view, const Vec3& normal) {
  const Mat4 toWorld = glm::inverse(view.projection * view.view);
  for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
    const Vec4 far = toWorld * Vec4(corner, 1.0f, 1.0f);
    const Vec3 toCamera = view.position - Vec3(far) / far.w;
    if (glm::dot(glm::normalize(toCamera), normal) < kRimlessCos) return false;
  }
  return true;
}

}  // namespace

// The fronts catch no rim light where the side view sees them head on: they are shaded as the
// tops are then.
void Renderer::DrawBackdropFronts(const ViewSetup& view) {
  for (const BackdropDraw& d : backdropDraws_) {
    if (SeenHeadOn(view, glm::normalize(d.normalMatrix * Vec3(1, 0, 0)))) {
      DrawRimlessPart(d, &StreetChunk::fronts);
      continue;
    }
    scenery_->Use();
    scenery_->Set("uModel", d.model);
    scenery_->Set("uNormalMatrix", d.normalMatrix);
    DrawBackdropPart(d, &StreetChunk::fronts, ChunkFog::Any);
  }
}

// The tops of the chunks the fog does not reach need no fog at all, which spares the
// rasterizer the distance per pixel over most of the road.
void Renderer::DrawBackdropTops() {
  for (const BackdropDraw& d : backdropDraws_) {
    // A tilted street's tops may catch the rim light: they went with the sides.
    if (d.upright) DrawRimlessPart(d, &StreetChunk::tops);
  }
}

// A part without the rim light: the chunks the fog does not reach with the fog-free program,
// the others with the fogged one.
void Renderer::DrawRimlessPart(const BackdropDraw& d, IndexRange StreetChunk::*part) {
  for (ShaderProgram* program : {sceneryClear_.get(), sceneryTop_.get()}) {
    program->Use();
    program->Set("uModel", d.model);
    program->Set("uNormalMatrix", d.normalMatrix);
    DrawBackdropPart(d, part, program == sceneryClear_.get() ? ChunkFog::Clear : ChunkFog::Fogged);
  }
}

void Renderer::DrawBackdropPart(const BackdropDraw& d, IndexRange StreetChunk::*part, ChunkFog fog) {
  DrawChunkRuns(d, part, fog);
  DrawClippedChunks(d, part, fog);
}

void Renderer::DrawBackdropRanges(ShaderProgram& program, BackdropPart part) {
  IndexRange StreetChunk::*const ranges[] = {&StreetChunk::round, &StreetChunk::fronts, &StreetChunk::sides,
                                             &StreetChunk::tops, &StreetChunk::ink};
  for (const BackdropDraw& d : backdropDraws_) {
    // A tilted street's tops may catch the rim light: they go with the sides.
    if (part == BackdropPart::Tops && !d.upright) continue;
    program.Set("uModel", d.model);
    program.Set("uNormalMatrix", d.normalMatrix);
    DrawChunkRuns(d, ranges[static_cast<int>(part)]);
    DrawClippedChunks(d, ranges[static_cast<int>(part)]);
    if (part == BackdropPart::Sides && !d.upright) {
      DrawChunkRuns(d, &StreetChunk::tops);
      DrawClippedChunks(d, &StreetChunk::tops);
    }
  }
}

// Chunks in view one after another have their parts next to each other in the index buffer:
// each run of them is one draw call.
void Renderer::DrawChunkRuns(const BackdropDraw& d, IndexRange StreetChunk::*part, ChunkFog fog) {
  IndexRange run;
  const auto flush = [&] {
    if (run.count == 0) return;
    d.backdrop->mesh->DrawRange(run.first, run.count);
    ++stats_.drawCalls;
  };
  for (size_t i = 0; i < d.chunks.size(); ++i) {
    const IndexRange& r = d.chunks[i]->*part;
    if (r.count == 0) continue;
    if (fog != ChunkFog::Any && (d.clear[i] != 0) != (fog == ChunkFog::Clear)) continue;
    if (run.count > 0 && r.first == run.first + run.count) {
      run.count += r.count;
      continue;
    }
    flush();
    run = r;
  }
  flush();
}

void Renderer::DrawClippedChunks(const BackdropDraw& d, IndexRange StreetChunk::*part, ChunkFog fog) {
  bool scissor = false;
  for (size_t i = 0; i < d.clipped.size(); ++i) {
    const auto& [c, box] = d.clipped[i];
    const IndexRange& r = c->*part;
    if (r.count == 0) continue;
    if (fog != ChunkFog::Any && (d.clippedClear[i] != 0) != (fog == ChunkFog::Clear)) continue;
    if (!scissor) glEnable(GL_SCISSOR_TEST);
    scissor = true;
    glScissor(box[0], box[1], box[2], box[3]);
    d.backdrop->mesh->DrawRange(r.first, r.count);
    ++stats_.drawCalls;
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawShadows(Scene& scene, const ViewSetup& view, const Frustum& frustum) {
  RenderWorld* world = scene.FindSystem<RenderWorld>();
  if (!world || world->shadows.size() == 0) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  shadow_->Use();
  shadow_->Set("uViewProj", view.projection * view.view);
  for (BlobShadow* s : world->shadows) {
    const Mat4 model = s->ModelMatrix();
    Vec3 lo, hi;
    // The unit disc spans -0.5..0.5 in x and z.
    TransformBox(model, Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f, 0.0f, 0.5f), lo, hi);
    if (!frustum.Intersects(lo, hi)) continue;
    shadow_->Set("uModel", model);
    shadow_->Set("uOpacity", s->opacity);
    shadowDisc_->Draw();
    ++stats_.drawCalls;
    ++stats_.shadows;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

void Renderer::DrawParticles(Scene& scene, const ViewSetup& view) {
  RenderWorld* world = scene.FindSystem<RenderWorld>();
  if (!world || world->particles.size() == 0) return;
  std::vector<ParticleVertex> additive, blended;
  for (const ParticleBurst* b : world->particles) {
    auto& out = b->additive ? additive : blended;
    for (const Particle& p : b->particles()) {
      if (!p.alive) continue;
      const float t = std::clamp(p.age / std::max(p.life, 1e-4f), 0.0f, 1.0f);
      const Color c = Lerp(b->color, b->endColor, t);
      float size = b->size + (b->endSize - b->size) * t;
      if (b->style == ParticleStyle::Flash) size = b->size + (b->endSize - b->size) * std::sqrt(t);
      const float half = size * 0.5f;
      const float spin = p.spin + (b->style == ParticleStyle::Spark ? t * 2.0f : 0.0f);
      const Vec3 r = (view.right * std::cos(spin) + view.up * std::sin(spin)) * half;
      const Vec3 u = (view.up * std::cos(spin) - view.right * std::sin(spin)) * half;
      const Vec3 center = b->WorldPosition(p);
      const Vec4 color(c.r, c.g, c.b, c.a);
      const auto style = static_cast<float>(b->style);
      const ParticleVertex quad[6] = {{center - r - u, {0, 0}, color, style}, {center + r - u, {1, 0}, color, style},
                                      {center + r + u, {1, 1}, color, style}, {center - r - u, {0, 0}, color, style},
                                      {center + r + u, {1, 1}, color, style}, {center - r + u, {0, 1}, color, style}};
      out.insert(out.end(), std::begin(quad), std::end(quad));
      ++stats_.particles;
    }
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  particle_->Use();
  particle_->Set("uViewProj", view.projection * view.view);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  for (auto* batch : {&blended, &additive}) {
    if (batch->empty()) continue;
    if (batch == &additive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch->size() * sizeof(ParticleVertex)), batch->data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch->size()));
    ++stats_.drawCalls;
  }
  glDepthMask(GL_TRUE);
}

void Renderer::Render(Engine& engine, int width, int height) {
  stats_ = {};
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const ViewSetup view = SetUpView(width, height);
  const SceneLighting light = FindLighting(engine);
  itemDraws_.clear();
  for (auto& [key, set] : itemSets_) set.seen = false;
  figureDraws_.clear();
  partMatrices_.clear();
  backdropDraws_.clear();
  for (auto& [key, baked] : backdrops_) baked.seen = false;
  for (auto& [key, baked] : figures_) baked.seen = false;
  const Frustum frustum(view.projection * view.view);
  figureScale_ = {view.projection * view.view, 0.5f * static_cast<float>(height) * view.projection[1][1]};
  Scene* scenes[] = {&engine.activeScene(), &engine.persistentScene()};
  for (Scene* s : scenes) Collect(*s, frustum);
  LeaveOutHiddenChunks(view, width, height);
  // Backdrops and fighters gone from the scenes free their meshes.
  std::erase_if(backdrops_, [](const auto& entry) { return !entry.second.seen; });
  std::erase_if(figures_, [](const auto& entry) { return !entry.second.seen; });
  std::erase_if(itemSets_, [](const auto& entry) { return !entry.second.seen; });
  DrawOpaque(view, light);
  DrawSky(light);
  for (Scene* s : scenes) DrawShadows(*s, view, frustum);
  for (Scene* s : scenes) DrawParticles(*s, view);
  stats_.uiQuads = ui_->Render(engine, width, height);
  stats_.drawCalls += ui_->drawCalls();
}

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's first row is the bottom one.
  std::vector<uint8_t> flipped(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::copy_n(rows.begin() + static_cast<long>(static_cast<size_t>(y) * stride), stride,
                flipped.begin() + static_cast<long>(static_cast<size_t>(height - 1 - y) * stride));
  }
  return flipped;
}

}  // namespace platform
