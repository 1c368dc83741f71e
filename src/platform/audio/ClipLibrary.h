#pragma once
// Clips by name. A clip's path is "<recipe file stem>/<name>" ("sfx/HeavyHit", "voice/FJump",
// "music/Level 1"); a path may have several variants, referred to as "sfx/HeavyHit#2".
// Clips are synthesized from their recipes on first use (or all at once by Preload) and kept
// for the library's life, so the pointers handed out stay valid as long as the library.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/RecipeBook.h"

namespace platform {

class Resources;

class ClipLibrary {
 public:
  explicit ClipLibrary(Resources& resources);
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // "sfx/HeavyHit" is variant 0, "sfx/HeavyHit#2" variant 2. Null when there is none.
  const AudioClip* Get(const std::string& reference);
  const AudioClip* Get(const std::string& path, int variant);
  // Every variant of a path, or just the one a "#k" reference names; empty when none.
  std::vector<const AudioClip*> Resolve(const std::string& reference);
  bool Has(const std::string& reference);
  int VariantCount(const std::string& path);
  // Every path, recipes and code-made clips, sorted.
  std::vector<std::string> Paths();

  // Synthesizes every clip not made yet, spread over the machine's cores. Gives the same
  // samples as making them one by one.
  void Preload();
  // A clip made by code, as the next variant of `path`. Null when the path is a recipe's
  // or is not a plain path.
  const AudioClip* Add(const std::string& path, std::vector<float> samples);

  // The recipes, read on first use; bad data throws AssetError.
  const RecipeBook& recipes();

  // Splits "path#k"; variant is -1 when the reference names no variant. False when malformed.
  static bool ParseReference(const std::string& reference, std::string& path, int& variant);

 private:
  using Slots = std::vector<std::unique_ptr<AudioClip>>;
  Slots* SlotsOf(const std::string& path);
  std::vector<float> Synthesize(const std::string& path, int variant);
  int SampleCount(const std::string& path);
  static std::string VariantName(const std::string& path, int variant, int count);

  Resources& resources_;
  std::optional<RecipeBook> recipes_;
  std::map<std::string, Slots> clips_;  // a slot stays empty until its clip is made
};

}  // namespace platform
