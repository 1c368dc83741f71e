/*
 * Reads the recipe files of the audio folder and indexes their clips by path. Add does the work
 * for one document: it decodes the JSON, has RecipeChecks validate the sounds and parse the music,
 * and only then enters the clips, so a document that fails leaves the book as it was. Load and
 * Check both feed Add from the sorted list of Files, but Load lets the first error out while Check
 * collects them. The lookups hand out pointers into data that the book owns.
 */
#include "platform/audio/RecipeBook.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/assets/Resources.h"
#include "platform/audio/RecipeChecks.h"
#include "platform/audio/SynthRandom.h"

namespace platform {
namespace {
const char* const kFolder = "audio";

std::string CollectionOf(const std::string& file) { return std::filesystem::path(file).stem().string(); }
}  // namespace

std::vector<std::string> RecipeBook::Files(Resources& resources) {
  std::vector<std::string> files;
  const std::filesystem::path dir = resources.root() / kFolder;
  std::error_code ec;
  // A missing folder means no recipes rather than an error.
  if (!std::filesystem::is_directory(dir, ec)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(std::string(kFolder) + "/" + entry.path().filename().string());
    }
  }
  // Directory iteration has no guaranteed order; sorting fixes which file is added first and so
  // which error Load throws.
  std::sort(files.begin(), files.end());
  return files;
}

RecipeBook RecipeBook::Load(Resources& resources) {
  RecipeBook book;
  for (const std::string& file : Files(resources)) book.Add(file, resources.LoadJson(file));
  return book;
}

void RecipeBook::Check(Resources& resources, std::vector<AssetError>& errors) {
  RecipeBook book;
  for (const std::string& file : Files(resources)) {
    // The try sits inside the loop so that one bad file does not hide the errors of the next. The
    // files share one book, which also brings out a clip path given twice.
    try {
      book.Add(file, resources.LoadJson(file));
    } catch (const AssetError& e) {
      errors.push_back(e);
    }
  }
}

void RecipeBook::Add(const std::string& file, const Json& doc) {
  DecodeContext ctx(file, nullptr);
  const std::string collection = CollectionOf(file);
  if (collection.empty() || collection.find('#') != std::string::npos) {
    ctx.Fail("a file name without \"#\" (it names the clips' collection)");
  }
  auto parsed = std::make_unique<RecipeFile>();
  Decode(doc, *parsed, ctx);
  if (parsed->sounds.empty() && parsed->music.empty()) ctx.Fail("a \"sounds\" or \"music\" array with recipes");

  std::set<std::string> names;
  {
    PathScope sounds(ctx, "sounds");
    for (size_t i = 0; i < parsed->sounds.size(); ++i) {
      PathScope at(ctx, i);
      RecipeChecks::CheckSound(parsed->sounds[i], names, ctx);
    }
  }
  {
    PathScope music(ctx, "music");
    for (size_t i = 0; i < parsed->music.size(); ++i) {
      PathScope at(ctx, i);
      RecipeChecks::PrepareMusic(parsed->music[i], names, ctx);
    }
  }
  // A second file of the same stem (another folder layout) must not shadow clips silently.
  for (const std::string& name : names) {
    if (entries_.count(collection + "/" + name)) ctx.Fail("clip names not already given by another file");
  }
  // These addresses stay valid because the RecipeFile lives on the heap: moving its unique_ptr
  // into files_ does not move the recipes. Nothing may grow or shrink the two vectors from here
  // on.
  for (const SoundRecipe& r : parsed->sounds) entries_[collection + "/" + r.name] = Entry{file, &r, nullptr};
  for (const MusicRecipe& r : parsed->music) entries_[collection + "/" + r.name] = Entry{file, nullptr, &r};
  files_.push_back(std::move(parsed));
}

const SoundRecipe* RecipeBook::Sound(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? nullptr : it->second.sound;
}

const MusicRecipe* RecipeBook::Music(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? nullptr : it->second.music;
}

int RecipeBook::Variants(const std::string& path) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return 0;
  // Music has no variants of its own, so a loop counts as one.
  return it->second.sound ? it->second.sound->variants : 1;
}

uint64_t RecipeBook::Seed(const std::string& path) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return 0;
  const int own = it->second.sound ? it->second.sound->seed : it->second.music->seed;
  // The multiplier spreads small hand-written seeds such as 1 and 2 over all 64 bits. Without a
  // seed of its own, a clip keeps its sound until its path changes.
  return own != 0 ? static_cast<uint64_t>(own) * 0x9E3779B97F4A7C15ull : SynthRandom::Hash(path.c_str());
}

std::string RecipeBook::FileOf(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? std::string() : it->second.file;
}

std::vector<std::string> RecipeBook::Paths() const {
  std::vector<std::string> paths;
  for (const auto& [path, entry] : entries_) paths.push_back(path);
  return paths;
}

}  // namespace platform
