// Pictures written a row at a time read back, through an independent decoder, pixel for pixel.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/PngWriter.h"
#include "platform/render/Screenshot.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace {

using Painter = std::function<uint8_t(int x, int y, int channel)>;

// Paints small pictures from formulas, writes them with PngWriter and compares what stb_image
// reads back byte for byte. Paint sets the layout that both sides share: rows from the top, three
// bytes a pixel, no padding. A writer is used in a fixed order: ok after construction, AddRow for
// each row, then Finish, whose result tells whether the file is complete. The last tests cover
// missing rows, a missing folder and a frame with alpha.
struct PictureCase {
  std::string name;
  int width, height;
  Painter paint;
};

std::vector<uint8_t> Paint(const PictureCase& c) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      for (int ch = 0; ch < 3; ++ch) rgb.push_back(c.paint(x, y, ch));
    }
  }
  return rgb;
}

// Gives an empty vector when the file cannot be read or has another size. A painted picture is
// never empty, so the comparison then fails.
std::vector<uint8_t> Decode(const std::string& file, int width, int height) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
  if (!data) return {};
  std::vector<uint8_t> out;
  if (w == width && h == height) out.assign(data, data + static_cast<size_t>(w) * h * 3);
  // The buffer comes from stbi_load and is released by its own call, after the pixels are copied
  // and also when the size was wrong.
  stbi_image_free(data);
  return out;
}

uint8_t Noise(int x, int y, int ch) {
  // Reproducible, and as good as incompressible: the stream spans many data chunks.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
               static_cast<uint32_t>(ch) * 83492791u;
  // The low byte of a product depends only on the low bytes of its factors, so without this shift
  // the noise would repeat every 256 pixels. Folding the high bits down prevents that, as the low
  // byte is the one returned.
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<uint8_t>(h);
}

class PngRoundTrip : public ::testing::TestWithParam<PictureCase> {
 protected:
  testsupport::TempDir dir{"oa-png"};
};

TEST_P(PngRoundTrip, ReadsBackAsWritten) {
  const PictureCase& c = GetParam();
  const std::vector<uint8_t> rgb = Paint(c);
  const std::string file = (dir.path() / "picture.png").string();
  platform::PngWriter png(file, c.width, c.height);
  ASSERT_TRUE(png.ok());
  // Row y starts at byte y * width * 3: in the picture 37 wide, row 2 starts at 222.
  for (int y = 0; y < c.height; ++y) png.AddRow(rgb.data() + static_cast<size_t>(y) * c.width * 3);
  // The writer is still alive when the file is decoded below, so Finish itself has to get all the
  // bytes out; leaving some to the destructor would be too late.
  ASSERT_TRUE(png.Finish());
  EXPECT_EQ(Decode(file, c.width, c.height), rgb);
}

// Each kind of picture makes a different row filter the best: flat, across, down, diagonal.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PngRoundTrip,
    ::testing::Values(
        PictureCase{"one pixel", 1, 1, [](int, int, int ch) { return static_cast<uint8_t>(40 + ch * 90); }},
        PictureCase{"flat colour of odd width", 37, 5, [](int, int, int ch) { return static_cast<uint8_t>(200 - ch); }},
        PictureCase{"ramp across", 300, 9, [](int x, int, int ch) { return static_cast<uint8_t>(x * 3 + ch * 50); }},
        PictureCase{"ramp down", 17, 260, [](int, int y, int ch) { return static_cast<uint8_t>(y * 5 + ch); }},
        PictureCase{"diagonal stripes", 64, 64,
                    [](int x, int y, int ch) { return static_cast<uint8_t>(((x + y) / 4 % 2) * 180 + ch * 20); }},
        PictureCase{"rings", 90, 70,
                    [](int x, int y, int ch) {
                      // The sum reaches 3264 in the corner at (0, 0), and the cast keeps it modulo
                      // 256, which folds the smooth bowl into rings.
                      return static_cast<uint8_t>((x - 45) * (x - 45) + (y - 35) * (y - 35) + ch * 7);
                    }},
        PictureCase{"noise over many chunks", 320, 240, Noise}),
    testsupport::ByName{});

TEST(PngWriter, AFileWithRowsMissingIsNotFinished) {
  testsupport::TempDir dir{"oa-png"};
  platform::PngWriter png((dir.path() / "short.png").string(), 4, 3);
  // Twelve bytes are one row of 4 pixels; only two of the three rows announced are added.
  const std::vector<uint8_t> row(12, 99);
  png.AddRow(row.data());
  png.AddRow(row.data());
  EXPECT_FALSE(png.Finish());
}

TEST(PngWriter, AFolderThatIsNotThereIsRefused) {
  testsupport::TempDir dir{"oa-png"};
  // The folder is not created. The constructor reports the failure through ok, and Finish can
  // still be called and fails as well.
  platform::PngWriter png((dir.path() / "missing" / "x.png").string(), 2, 2);
  EXPECT_FALSE(png.ok());
  EXPECT_FALSE(png.Finish());
}

TEST(PngWriter, ASavedFrameDropsTheAlphaLeftByBlending) {
  testsupport::TempDir dir{"oa-png"};
  const std::string file = (dir.path() / "frame.png").string();
  // Two by two, top row first, alpha well below opaque.
  const std::vector<uint8_t> rgba{10, 20, 30, 0, 40, 50, 60, 90, 70, 80, 90, 128, 100, 110, 120, 255};
  ASSERT_TRUE(platform::Screenshot::WritePng(file, 2, 2, rgba));
  int w = 0, h = 0, channels = 0;
  // Zero asks for the channels the file really has, without conversion, so an alpha that was
  // written would show up here.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 0);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(channels, 3);
  const std::vector<uint8_t> rgb(data, data + 12);
  stbi_image_free(data);
  // Colours are copied as they are, not scaled by alpha: the first pixel keeps 10, 20, 30 though
  // its alpha is 0.
  EXPECT_EQ(rgb, (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
}

}  // namespace
