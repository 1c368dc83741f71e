/*
 * Writes a 44-byte RIFF header and then the clip's samples, splitting each number into bytes so
 * that the file is little-endian on any host.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <fstream>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {
void Put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
  out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
  out.write(b, 2);
}
}  // namespace

bool WavFile::Write(const std::filesystem::path& path, const AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::vector<int16_t> pcm = clip.ToInt16();
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(clip.frequency()));
  // Bytes per second at two bytes a sample: 44100 Hz gives 88200.
  Put32(out, static_cast<uint32_t>(clip.frequency()) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
  // Stream errors stick, so a write that failed earlier still shows here.
  return static_cast<bool>(out);
}

}  // namespace platform
