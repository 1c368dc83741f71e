#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/PngWriter.h"

namespace platform {
namespace {

constexpr int kBandRows = 32;

}  // namespace

bool Screenshot::WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return false;
  }
  PngWriter png(file, width, height);
  // The frame is opaque; alpha left over from blending must not make the picture see-through.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height && png.ok(); ++y) {
    const uint8_t* row = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3)
      std::copy_n(row + i, 3, rgb.begin() + static_cast<long>(j));
    png.AddRow(rgb.data());
  }
  return png.Finish();
}

bool Screenshot::WriteFramebuffer(const std::string& file, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  PngWriter png(file, width, height);
  const size_t stride = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> band(stride * kBandRows);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL's first row is the bottom one: bands are read from the top down.
  for (int top = 0; top < height && png.ok(); top += kBandRows) {
    const int rows = std::min(kBandRows, height - top);
    glReadPixels(0, height - top - rows, width, rows, GL_RGB, GL_UNSIGNED_BYTE, band.data());
    for (int r = rows - 1; r >= 0; --r) png.AddRow(band.data() + static_cast<size_t>(r) * stride);
  }
  return png.Finish();
}

}  // namespace platform
