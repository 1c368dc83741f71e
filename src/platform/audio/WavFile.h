#pragma once
// Writes a clip as a 16-bit mono PCM .wav file, to listen to a recipe outside the game.
#include <filesystem>

namespace platform {

class AudioClip;

class WavFile {
 public:
  // False when the file cannot be written.
  static bool Write(const std::filesystem::path& path, const AudioClip& clip);
};

}  // namespace platform
