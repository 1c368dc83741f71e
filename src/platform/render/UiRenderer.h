#pragma once
// Draws the UI of the active and persistent scenes over the frame: the sprite atlas and the font
// atlas are bound together, and each run of sprite or text triangles is one call.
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
  // Draw calls of the last Render: one per run of sprite or text triangles.
  int drawCalls() const { return drawCalls_; }

 private:
  std::unique_ptr<ShaderProgram> spriteProgram_, textProgram_;
  int drawCalls_ = 0;
  unsigned int vao_ = 0, vbo_ = 0, sprites_ = 0, font_ = 0;
  UiMesh mesh_;
};

}  // namespace platform
