#pragma once
// The checks a recipe needs beyond its JSON shape (ranges, names, patterns), and the parsing
// of music patterns into steps. Each failure names the JSON path inside the file.
#include <set>
#include <string>

#include "platform/assets/DecodeContext.h"
#include "platform/audio/MusicRecipe.h"
#include "platform/audio/SoundRecipe.h"

namespace platform {

class RecipeChecks {
 public:
  // `ctx` is at the recipe ("$.sounds[3]"); `names` collects the file's names so far.
  static void CheckSound(const SoundRecipe& recipe, std::set<std::string>& names, DecodeContext& ctx);
  // Also fills each track's hits or events.
  static void PrepareMusic(MusicRecipe& recipe, std::set<std::string>& names, DecodeContext& ctx);

 private:
  static void CheckName(const std::string& name, std::set<std::string>& names, DecodeContext& ctx);
  static void CheckLayer(const SoundLayer& layer, float clipLength, DecodeContext& ctx);
  static void PrepareTrack(MusicTrack& track, const MusicRecipe& recipe, DecodeContext& ctx);
  static void ParseDrumPattern(MusicTrack& track, DecodeContext& ctx);
  static void ParseNotes(MusicTrack& track, DecodeContext& ctx);
};

}  // namespace platform
