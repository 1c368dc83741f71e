#pragma once
// Every sound and music recipe of assets/audio/*.json, read and checked, by clip path
// ("<file stem>/<name>": "sfx/HeavyHit", "voice/FJump", "music/Level 1"). Bad data is an
// AssetError naming the file, the JSON path and what was expected.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetError.h"
#include "platform/assets/CodecFwd.h"
#include "platform/audio/RecipeFile.h"

namespace platform {

class Resources;

class RecipeBook {
 public:
  // Reads every recipe file, in name order; throws the first bad file's error.
  static RecipeBook Load(Resources& resources);
  // For check-assets: reads every file and reports each bad one.
  static void Check(Resources& resources, std::vector<AssetError>& errors);
  // The recipe files' paths inside assets/ ("audio/sfx.json"), sorted.
  static std::vector<std::string> Files(Resources& resources);

  // Reads one document; `file` is its path inside assets/. Throws AssetError.
  void Add(const std::string& file, const Json& doc);

  bool Has(const std::string& path) const { return entries_.count(path) > 0; }
  const SoundRecipe* Sound(const std::string& path) const;
  const MusicRecipe* Music(const std::string& path) const;
  int Variants(const std::string& path) const;  // 0 when there is no such clip
  // The recipe's own seed, or one derived from its path.
  uint64_t Seed(const std::string& path) const;
  // The file a clip's recipe came from, for messages ("" when none).
  std::string FileOf(const std::string& path) const;
  std::vector<std::string> Paths() const;

 private:
  struct Entry {
    std::string file;
    const SoundRecipe* sound = nullptr;
    const MusicRecipe* music = nullptr;
  };
  std::vector<std::unique_ptr<RecipeFile>> files_;  // entries point into these
  std::map<std::string, Entry> entries_;
};

}  // namespace platform
