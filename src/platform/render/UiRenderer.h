#pragma once
// Draws the UI of the active and persistent scenes over the frame: the sprite atlas and the font
// atlas are bound together, and each run of sprite, text or round-sprite triangles is one call
// (runs regrouped where nothing overlaps, see UiDrawOrder).
#include <memory>

#include "platform/ui/UiMesh.h"

namespace platform {

class Engine;
class ShaderProgram;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Returns the number of triangles drawn.
  int Render(Engine& engine, int width, int height);
  // Draw calls of the last Render: one per run of one stage's triangles.
  int drawCalls() const { return drawCalls_; }

 private:
  ShaderProgram& ProgramFor(UiTexture texture) const;

  std::unique_ptr<ShaderProgram> spriteProgram_, textProgram_, roundProgram_, roundUnderSpriteProgram_;
  int drawCalls_ = 0;
  unsigned int vao_ = 0, vbo_ = 0, sprites_ = 0, font_ = 0;
  UiMesh mesh_, ordered_;
};

}  // namespace platform
