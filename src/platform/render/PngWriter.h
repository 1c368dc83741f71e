#pragma once
// Writes an RGB picture to a PNG file a row at a time, compressing as it goes, so that saving
// a frame never holds the whole picture (nor a compressed copy of it) in memory.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class PngWriter {
 public:
  // Creates `file` for a width x height picture; ok() tells whether it could.
  PngWriter(const std::string& file, int width, int height);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  bool ok() const { return ok_; }
  // The next row, top row first: width x 3 bytes.
  void AddRow(const uint8_t* rgb);
  // Ends the file; true when every row was given and everything was written.
  bool Finish();

 private:
  struct Stream;
  void Deflate(const uint8_t* data, size_t size, bool last);
  void WriteChunk(const char* type, const uint8_t* data, size_t size);
  void ChooseFilter(const uint8_t* row);

  std::FILE* file_ = nullptr;
  std::unique_ptr<Stream> stream_;
  int width_ = 0, height_ = 0, rows_ = 0;
  bool ok_ = false;
  std::vector<uint8_t> previous_, filtered_, candidate_, compressed_;
};

}  // namespace platform
