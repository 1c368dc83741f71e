/*
 * Turns the UI canvases of two scenes into one triangle mesh and draws it over what the frame
 * already holds. The constructor prepares the shader programs, the vertex layout and the two
 * textures, which each Render reuses, so a GL context must be current from construction to
 * destruction. Render sorts the canvases, has them build into mesh_, passes that through
 * UiRoundStack, and uploads the rearranged copy in ordered_. Each run of that copy picks its
 * program through ProgramFor and becomes one draw call.
 */
#include "platform/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShaderSources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiRoundStack.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// Alignment 1 lets rows of any byte length be read without padding, which one-byte font texels
// need. The linear minifying filter matters too: GL's default expects mipmaps, and without them
// the texture would be incomplete. The new texture stays bound to the active unit.
GLuint MakeTexture(GLint internalFormat, GLenum format, int width, int height, const void* pixels) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

}  // namespace

UiRenderer::UiRenderer()
    : spriteProgram_(std::make_unique<ShaderProgram>("ui sprites", shaders::kUiVertex, shaders::kUiSpriteFragment)),
      textProgram_(std::make_unique<ShaderProgram>("ui text", shaders::kUiVertex, shaders::kUiTextFragment)),
      roundProgram_(std::make_unique<ShaderProgram>("ui round", shaders::kUiVertex, shaders::kUiRoundFragment)),
      roundUnderSpriteProgram_(std::make_unique<ShaderProgram>("ui round under sprite", shaders::kUiVertex,
                                                               shaders::kUiRoundUnderSpriteFragment)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // Must be bound before the attribute pointers, as each pointer call records the buffer bound at
  // that moment.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Locations 0 to 7 and their float counts must agree with both UiVertex and the inputs of
  // kUiVertex; a changed field needs changing in all three.
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, outline)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, mode)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, over)));
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, overShape)));
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, overRect)));
  glBindVertexArray(0);
  const SpriteAtlas& atlas = SpriteAtlas::Get();
  const std::vector<uint8_t>& pixels = atlas.pixels();
  sprites_ = MakeTexture(GL_RGBA8, GL_RGBA, SpriteAtlas::kSize, atlas.height(), pixels.data());
  // Uniforms stay with their program, so these atlas values are set once here and not again in
  // Render.
  for (ShaderProgram* program : {roundProgram_.get(), roundUnderSpriteProgram_.get()}) {
    program->Use();
    program->Set("uCellScale", atlas.shapeScale());
    program->Set("uCellTexel", SpriteAtlas::kShapeTexel);
  }
  const Font* font = Font::Default();
  // Without a font, a single texel keeps font_ a real texture, so Render can bind it
  // unconditionally.
  static const uint8_t kBlank = 0;
  font_ = font ? MakeTexture(GL_R8, GL_RED, Font::kAtlasSize, Font::kAtlasSize, font->atlas().data())
               : MakeTexture(GL_R8, GL_RED, 1, 1, &kBlank);
}

UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &font_);
  glDeleteTextures(1, &sprites_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// With no vertices it returns 0 before touching any drawing state. Otherwise blending stays on and
// face culling off afterwards, so a later pass has to set both as it needs them.
int UiRenderer::Render(Engine& engine, int width, int height) {
  mesh_.Clear();
  // Reset before the early return, so a frame without UI reports 0 calls.
  drawCalls_ = 0;
  // Canvases of both scenes by sortingOrder; at equal order the persistent scene's overlays
  // (advertisements) go on top, as pointers see them.
  struct Layer {
    int order;
    int sceneRank;
    const UiSystem* ui;
    const Canvas* canvas;
  };
  std::vector<Layer> layers;
  int rank = 0;
  for (Scene* s : {&engine.activeScene(), &engine.persistentScene()}) {
    if (const UiSystem* ui = s->FindSystem<UiSystem>()) {
      for (const Canvas* c : ui->RootCanvases()) layers.push_back({c->sortingOrder, rank, ui, c});
    }
    // Counts even a scene without a UiSystem, so the persistent scene has rank 1 either way.
    ++rank;
  }
  // Orders 0 and 5 in the active scene and 0 in the persistent one give active 0, persistent 0,
  // active 5. Being stable, the sort keeps RootCanvases' order within a scene at equal order.
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    return a.order != b.order ? a.order < b.order : a.sceneRank < b.sceneRank;
  });
  for (const Layer& l : layers) l.ui->BuildMesh(mesh_, *l.canvas);
  if (mesh_.vertices.empty()) return 0;
  const SpriteAtlas& atlas = SpriteAtlas::Get();
  // Works on mesh_ with the same scale and texel the round programs got in the constructor. It has
  // to precede Arrange, since later changes to mesh_ would not reach ordered_.
  UiRoundStack::Stack(mesh_, atlas.shapeScale(), SpriteAtlas::kShapeTexel);
  UiRoundStack::LaySprites(mesh_, atlas.shapeScale(),
                           Vec2(SpriteAtlas::kColumns, static_cast<float>(atlas.height() / SpriteAtlas::kCell)));
  const std::vector<UiRun> runs = UiDrawOrder::Arrange(mesh_, ordered_);
  // Without depth testing the order of the triangles alone decides what covers what.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that it accumulates: 0.5 drawn over an opaque 1.0 gives 0.5 +
  // 0.5 = 1.0, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (ShaderProgram* program :
       {spriteProgram_.get(), textProgram_.get(), roundProgram_.get(), roundUnderSpriteProgram_.get()}) {
    program->Use();
    program->Set("uScreen", Vec2(static_cast<float>(width), static_cast<float>(height)));
    // Samplers take texture unit numbers, not texture names; 0 and 1 match the units bound below.
    program->Set("uSprites", 0);
    program->Set("uFont", 1);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sprites_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, font_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered_.vertices.size() * sizeof(UiVertex)),
               ordered_.vertices.data(), GL_STREAM_DRAW);
  for (const UiRun& run : runs) {
    ProgramFor(run.texture).Use();
    // Runs count vertices of ordered_, not triangles or bytes.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++drawCalls_;
  }
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  return static_cast<int>(mesh_.triangleCount());
}

// Sprites leaves the switch for the last return, which also serves a value outside the enum.
// Having no default lets the compiler warn when a new texture kind is not handled.
ShaderProgram& UiRenderer::ProgramFor(UiTexture texture) const {
  switch (texture) {
    case UiTexture::Font:
      return *textProgram_;
    case UiTexture::Round:
      return *roundProgram_;
    case UiTexture::RoundUnderSprite:
      return *roundUnderSpriteProgram_;
    case UiTexture::Sprites:
      break;
  }
  return *spriteProgram_;
}

}  // namespace platform
