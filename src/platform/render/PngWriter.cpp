/*
 * Writes an 8-bit RGB image to a PNG file one row at a time, keeping only the row before in
 * memory. The constructor writes the signature and header; then AddRow must be called exactly
 * height times, from the top row down, and Finish once. Each row is filtered by ChooseFilter,
 * compressed by Deflate and sent out by WriteChunk when the buffer fills. A failed write clears
 * ok_, which stops later output and makes Finish return false.
 */
#include "platform/render/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace platform {
namespace {

constexpr size_t kChunkBytes = 64 * 1024;
constexpr int kChannels = 3;

void PutBigEndian(uint8_t* out, uint32_t v) {
  out[0] = static_cast<uint8_t>(v >> 24);
  out[1] = static_cast<uint8_t>(v >> 16);
  out[2] = static_cast<uint8_t>(v >> 8);
  out[3] = static_cast<uint8_t>(v);
}

// Picks whichever of left, above and corner is nearest to a + b - c. Ties must go in the order a,
// b, c, because the decoder repeats the same choice: for 50, 80, 60 the estimate is 70, b and c
// are both 10 away, and b wins.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// One row under PNG filter `type` (0 none .. 4 Paeth) against the row above it.
void Filter(int type, const uint8_t* row, const uint8_t* above, size_t bytes, uint8_t* out) {
  for (size_t i = 0; i < bytes; ++i) {
    // Neighbours are kChannels bytes back, so red is predicted from red; left of the first pixel
    // they count as 0.
    const int left = i >= kChannels ? row[i - kChannels] : 0;
    const int up = above[i];
    const int corner = i >= kChannels ? above[i - kChannels] : 0;
    int predicted = 0;
    switch (type) {
      case 1:
        predicted = left;
        break;
      case 2:
        predicted = up;
        break;
      case 3:
        // The sum is an int and does not wrap at 255: 200 and 100 give 150.
        predicted = (left + up) / 2;
        break;
      case 4:
        predicted = Paeth(left, up, corner);
        break;
      default:
        break;
    }
    // The difference wraps modulo 256, which the decoder undoes by adding: 5 - 10 is stored as
    // 251, and 251 + 10 wraps to 5.
    out[i] = static_cast<uint8_t>(row[i] - predicted);
  }
}

// The usual guess at which filter compresses best: the smallest sum of the bytes as signed.
long Cost(const uint8_t* filtered, size_t bytes) {
  long sum = 0;
  // Read as signed, 251 costs 5, as small a miss as +5.
  for (size_t i = 0; i < bytes; ++i) sum += std::abs(static_cast<int>(static_cast<int8_t>(filtered[i])));
  return sum;
}

}  // namespace

struct PngWriter::Stream {
  // Zeroed, so zlib uses its own allocator, and deflateEnd merely returns an error if deflateInit
  // was never reached. avail_out also starts at 0, which makes Deflate set up the output buffer on
  // its first pass.
  z_stream z{};
};

PngWriter::PngWriter(const std::string& file, int width, int height)
    : stream_(std::make_unique<Stream>()), width_(width), height_(height) {
  if (width <= 0 || height <= 0) return;
  const size_t bytes = static_cast<size_t>(width) * kChannels;
  // The filters take the row above the first one as all zeros.
  previous_.assign(bytes, 0);
  // One byte more than the pixels, for the filter number that leads each row.
  filtered_.resize(bytes + 1);
  candidate_.resize(bytes);
  compressed_.resize(kChunkBytes);
  if (deflateInit(&stream_->z, Z_DEFAULT_COMPRESSION) != Z_OK) return;
  file_ = std::fopen(file.c_str(), "wb");
  if (!file_) return;
  static const std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ok_ = std::fwrite(kSignature.data(), 1, kSignature.size(), file_) == kSignature.size();
  // The last three bytes stay 0: standard compression, standard filtering, no interlacing.
  std::array<uint8_t, 13> header{};
  PutBigEndian(header.data(), static_cast<uint32_t>(width));
  PutBigEndian(header.data() + 4, static_cast<uint32_t>(height));
  header[8] = 8;  // bits per channel
  header[9] = 2;  // truecolour, no alpha
  WriteChunk("IHDR", header.data(), header.size());
}

PngWriter::~PngWriter() {
  deflateEnd(&stream_->z);
  if (file_) std::fclose(file_);
}

void PngWriter::ChooseFilter(const uint8_t* row) {
  const size_t bytes = previous_.size();
  long best = -1;
  for (int type = 0; type <= 4; ++type) {
    Filter(type, row, previous_.data(), bytes, candidate_.data());
    const long cost = Cost(candidate_.data(), bytes);
    // -1 means nothing has been tried yet; on a tie the lower filter number stays.
    if (best >= 0 && cost >= best) continue;
    best = cost;
    filtered_[0] = static_cast<uint8_t>(type);
    std::copy(candidate_.begin(), candidate_.end(), filtered_.begin() + 1);
  }
}

void PngWriter::AddRow(const uint8_t* rgb) {
  if (!ok_ || rows_ >= height_) {
    // A row too many spoils the whole image, so that Finish reports it.
    ok_ = false;
    return;
  }
  ChooseFilter(rgb);
  // Only after filtering, which needs the old row above, and with the raw bytes, since the decoder
  // predicts from restored pixels.
  std::copy(rgb, rgb + previous_.size(), previous_.begin());
  ++rows_;
  Deflate(filtered_.data(), filtered_.size(), false);
}

void PngWriter::Deflate(const uint8_t* data, size_t size, bool last) {
  z_stream& z = stream_->z;
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  // Output left in the buffer stays there between calls, so many rows can share one chunk. Only
  // Z_STREAM_ERROR counts as a failure: a pass that finds nothing left to do returns Z_BUF_ERROR,
  // which is harmless here.
  while (ok_) {
    if (z.avail_out == 0) {
      z.next_out = compressed_.data();
      z.avail_out = static_cast<uInt>(kChunkBytes);
    }
    const int status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
    if (status == Z_STREAM_ERROR) ok_ = false;
    const bool ended = status == Z_STREAM_END;
    // A full buffer, or the end of the stream, goes out as one data chunk.
    const size_t held = kChunkBytes - z.avail_out;
    if (z.avail_out == 0 || (ended && held > 0)) {
      WriteChunk("IDAT", compressed_.data(), held);
      z.avail_out = 0;
    }
    // A buffer that has just been filled forces another pass even with no input left, since zlib
    // may still hold output. The last call goes on until the stream ends.
    if (ended || (!last && z.avail_in == 0 && z.avail_out != 0)) return;
  }
}

void PngWriter::WriteChunk(const char* type, const uint8_t* data, size_t size) {
  if (!ok_) return;
  std::array<uint8_t, 8> head{};
  PutBigEndian(head.data(), static_cast<uint32_t>(size));
  std::copy(type, type + 4, head.begin() + 4);
  // The checksum covers the type and the data but not the length.
  uLong crc = crc32(0L, head.data() + 4, 4);
  // IEND has null data, for which crc32 would return its starting value and lose the checksum of
  // the type.
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::array<uint8_t, 4> tail{};
  PutBigEndian(tail.data(), static_cast<uint32_t>(crc));
  ok_ = std::fwrite(head.data(), 1, head.size(), file_) == head.size() &&
        (size == 0 || std::fwrite(data, 1, size, file_) == size) &&
        std::fwrite(tail.data(), 1, tail.size(), file_) == tail.size();
}

bool PngWriter::Finish() {
  if (!ok_ || rows_ != height_) return false;
  Deflate(nullptr, 0, true);
  WriteChunk("IEND", nullptr, 0);
  // Closing flushes what stdio still buffers, so a full disk may show only here.
  const bool closed = std::fclose(file_) == 0;
  // Keeps the destructor from closing the file a second time.
  file_ = nullptr;
  ok_ = ok_ && closed;
  return ok_;
}

}  // namespace platform
