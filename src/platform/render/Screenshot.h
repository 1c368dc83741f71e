#pragma once
// Writes a frame read back from the GL framebuffer as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Screenshot {
 public:
  // `rgba` holds width x height pixels, top row first. Returns false when the file cannot be
  // written.
  static bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);
  // The current GL framebuffer's width x height pixels, read back a band of rows at a time so
  // that a saved frame costs no copy of the whole picture.
  static bool WriteFramebuffer(const std::string& file, int width, int height);
};

}  // namespace platform
