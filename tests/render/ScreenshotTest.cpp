// The game in a real window under a virtual display: the saved frame shows a lit scene.
#include <gtest/gtest.h>

#include <fstream>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/render/Screenshot.h"
#include "support/TempDir.h"

namespace {

struct ShellRun {
  int exitCode = -1;
  std::string output;
};

ShellRun Shell(const std::string& command) {
  ShellRun r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// xvfb-run -a can lose a race for a display number when several start at once: try again.
ShellRun UnderXvfb(const std::string& args) {
  ShellRun r;
  for (int attempt = 0; attempt < 3; ++attempt) {
    r = Shell("xvfb-run -a -s '-screen 0 1024x768x24' " + args);
    if (r.output.find("Xvfb failed to start") == std::string::npos) break;
  }
  return r;
}

bool HaveXvfb() { return Shell("command -v xvfb-run").exitCode == 0; }

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  std::array<int, 3> At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Picture Load(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (data) {
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
  }
  return p;
}

// A shaded scene: many colours, warm lit surfaces, dark ink, and things standing in front
// of the background.
void ExpectLitScene(const Picture& pic) {
  std::set<int> colours;
  int warm = 0, dark = 0;
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const auto [r8, g8, b8] = pic.At(x, y);
      colours.insert((r8 >> 2) << 12 | (g8 >> 2) << 6 | (b8 >> 2));
      const int luma = (r8 * 3 + g8 * 6 + b8) / 10;
      if (r8 > 150 && r8 > b8 + 40) ++warm;  // lit, warm-coloured surfaces (and the dusk sky)
      if (luma < 40) ++dark;                 // outlines, shadows and the night sky
    }
  }
  EXPECT_GT(colours.size(), 200u) << "too few colours for a shaded scene";
  // Things stand in front of the sky: pixels far from their row's most common colour.
  int objects = 0;
  for (int y = 0; y < pic.height; ++y) {
    std::map<int, int> counts;
    for (int x = 0; x < pic.width; ++x) {
      const auto c = pic.At(x, y);
      ++counts[(c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3)];
    }
    const int mode =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const std::array<int, 3> sky{(mode >> 10) << 3, ((mode >> 5) & 31) << 3, (mode & 31) << 3};
    for (int x = 0; x < pic.width; ++x) {
      const auto c = pic.At(x, y);
      if (std::abs(c[0] - sky[0]) + std::abs(c[1] - sky[1]) + std::abs(c[2] - sky[2]) > 90) ++objects;
    }
  }
  EXPECT_GT(objects, pic.width * pic.height / 200) << "nothing drawn in front of the background";
  EXPECT_GT(warm, 1000);
  EXPECT_GT(dark, 200);
}

// Average colours of a grid of blocks: what the picture shows, without its exact pixels.
Picture Blocks(const Picture& pic, int columns, int rows) {
  Picture out;
  out.width = columns;
  out.height = rows;
  const int bw = pic.width / columns, bh = pic.height / rows;
  for (int by = 0; by < rows; ++by) {
    for (int bx = 0; bx < columns; ++bx) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int y = by * bh; y < (by + 1) * bh; ++y) {
          for (int x = bx * bw; x < (bx + 1) * bw; ++x) sum += pic.At(x, y)[static_cast<size_t>(c)];
        }
        out.rgb.push_back(static_cast<uint8_t>((sum + bw * bh / 2) / (bw * bh)));
      }
    }
  }
  return out;
}

void WriteReference(const Picture& pic, const std::filesystem::path& file) {
  std::vector<uint8_t> rgba;
  for (size_t i = 0; i < pic.rgb.size(); i += 3)
    rgba.insert(rgba.end(), {pic.rgb[i], pic.rgb[i + 1], pic.rgb[i + 2], 255});
  platform::Screenshot::WritePng(file.string(), pic.width, pic.height, rgba);
}

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  }
  testsupport::TempDir dir{"oa-shot"};
};

TEST_F(Screenshot, TheWindowShowsALitSceneNotABlankFrame) {
  const auto png = dir.path() / "frame.png";
  // Level 1, faded in from black over its first second.
  const ShellRun r = UnderXvfb(std::string(OA_BINARY) + " --level 1 --screenshot " + png.string() +
                               " --frames 90 --width 640 --height 360 --data-dir " + (dir.path() / "data").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Picture pic = Load(png);
  ASSERT_EQ(pic.width, 640) << r.output;
  ASSERT_EQ(pic.height, 360);
  ExpectLitScene(pic);
}

// The sandbox fight looks as it did when the reference was taken: the same blocks of colour
// within a few levels. A fighter or an outline gone, a colour or the light changed, shows.
// After a change of the look that is meant, OA_UPDATE_PICTURES=1 writes the new reference.
TEST_F(Screenshot, TheSandboxLooksAsItsReference) {
  const auto png = dir.path() / "sandbox.png";
  // The on-screen controls forced on (a desktop window hides them), so that they are checked too.
  std::filesystem::create_directories(dir.path() / "data");
  std::ofstream(dir.path() / "data" / "prefs.json") << R"({"TC": {"type": "int", "value": 1}})";
  const ShellRun r = UnderXvfb(std::string(OA_BINARY) + " --screenshot " + png.string() +
                               " --frames 8 --width 640 --height 360 --sandbox --enemies 3 --data-dir " +
                               (dir.path() / "data").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Picture blocks = Blocks(Load(png), 64, 36);
  const auto referenceFile = std::filesystem::path(OA_TEST_FIXTURES) / "render" / "sandbox_64x36.png";
  if (std::getenv("OA_UPDATE_PICTURES")) WriteReference(blocks, referenceFile);
  const Picture reference = Load(referenceFile);
  ASSERT_EQ(reference.width, blocks.width);
  ASSERT_EQ(reference.height, blocks.height);
  int total = 0, worst = 0, off = 0;
  for (int y = 0; y < blocks.height; ++y) {
    for (int x = 0; x < blocks.width; ++x) {
      const auto a = blocks.At(x, y), b = reference.At(x, y);
      const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
      total += d;
      worst = std::max(worst, d);
      off += d > 10 ? 1 : 0;
    }
  }
  const int count = blocks.width * blocks.height;
  EXPECT_LT(static_cast<double>(total) / count, 1.5) << "mean difference per block";
  EXPECT_LE(off, count / 100) << "blocks more than 10 levels off";
  EXPECT_LE(worst, 24) << "the most different block";
}

TEST_F(Screenshot, AHeadlessRunCanSaveItsLastFrame) {
  const auto png = dir.path() / "sim.png";
  const ShellRun r = UnderXvfb(std::string(OA_BINARY) + " sim --frames 20 --screenshot " + png.string() +
                               " --data-dir " + (dir.path() / "data").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("sim: scene Sandbox, 20 frames"), std::string::npos) << r.output;
  const Picture pic = Load(png);
  ASSERT_EQ(pic.width, 1280) << r.output;
  ExpectLitScene(pic);
}

// The window plays an input script as a headless run does: its taps and its typed name set
// the duel card, which is saved as soon as it is set.
TEST_F(Screenshot, TheWindowPlaysAnInputScript) {
  const auto data = dir.path() / "data";
  std::filesystem::create_directories(data);
  // Started before: the menu stays instead of sending a first start to the tutorial.
  std::ofstream(data / "prefs.json") << R"({"user_num_one": {"type": "string", "value": "user_num_one"}})";
  const auto script = std::filesystem::path(OA_TEST_FIXTURES) / "duel" / "card_and_greeting.jsonl";
  const ShellRun r = UnderXvfb(std::string(OA_BINARY) + " --menu --input " + script.string() + " --screenshot " +
                               (dir.path() / "greeting.png").string() + " --frames 190 --width 640 --height 360" +
                               " --data-dir " + data.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(data / "prefs.json");
  const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs.value("nameForPVPUser", nlohmann::json::object()).value("value", ""), "Rico") << prefs.dump();
  EXPECT_EQ(prefs.value("index", nlohmann::json::object()).value("value", -1), 3) << prefs.dump();
}

TEST(NoDisplay, TheGameFallsBackToTheHeadlessDemo) {
  testsupport::TempDir dir{"oa-nodisplay"};
  const ShellRun r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + std::string(OA_BINARY) +
                           " --data-dir " + (dir.path() / "data").string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("No display"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("sim:"), std::string::npos) << r.output;
}

TEST(NoDisplay, AScreenshotWithoutADisplayFails) {
  testsupport::TempDir dir{"oa-nodisplay"};
  const ShellRun r =
      Shell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + std::string(OA_BINARY) + " --screenshot " +
            (dir.path() / "x.png").string() + " --data-dir " + (dir.path() / "data").string());
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

}  // namespace
