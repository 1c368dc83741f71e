/*
 * Turns a path or reference into clips made on demand. Lookups go through SlotsOf, which lays out
 * one empty slot per recipe variant when a path is first asked for. Get fills a slot with a clip
 * that carries the job of synthesizing itself, while Preload runs the same synthesis on several
 * threads and hands the samples to those clips. Clips from Add live in the same map, under paths
 * that no recipe uses.
 */
#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/assets/Resources.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/SoundSynth.h"

namespace platform {

ClipLibrary::ClipLibrary(Resources& resources) : resources_(resources) {}

const RecipeBook& ClipLibrary::recipes() {
  if (!recipes_) recipes_ = RecipeBook::Load(resources_);
  return *recipes_;
}

bool ClipLibrary::ParseReference(const std::string& reference, std::string& path, int& variant) {
  // Splits at the last '#', so "a#b#2" gives path "a#b" and variant 2. With no '#', substr up to
  // npos takes the whole string.
  const size_t hash = reference.rfind('#');
  variant = -1;
  path = reference.substr(0, hash);
  if (hash == std::string::npos) return !path.empty();
  const std::string digits = reference.substr(hash + 1);
  // At most three digits, so std::stoi cannot overflow; "p#", "p#-1" and "p#1000" are refused.
  if (path.empty() || digits.empty() || digits.size() > 3 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  variant = std::stoi(digits);
  return true;
}

std::string ClipLibrary::VariantName(const std::string& path, int variant, int count) {
  // A lone variant 0 keeps the bare path; "#0" is written only when there are several.
  return count > 1 || variant > 0 ? path + "#" + std::to_string(variant) : path;
}

ClipLibrary::Slots* ClipLibrary::SlotsOf(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return &it->second;
  const int count = recipes().Variants(path);
  // An unknown path is not inserted, so asking for one leaves clips_ as it was.
  if (count == 0) return nullptr;
  Slots& slots = clips_[path];
  slots.resize(static_cast<size_t>(count));
  return &slots;
}

std::vector<float> ClipLibrary::Synthesize(const std::string& path, int variant) {
  const RecipeBook& book = recipes();
  if (const SoundRecipe* sound = book.Sound(path)) return SoundSynth::Render(*sound, variant, book.Seed(path));
  // The path must belong to a recipe here, or Music(path) has nothing to point to. Get keeps to
  // this because empty slots come only from SlotsOf's recipe branch.
  return MusicSynth::Render(*book.Music(path), book.Seed(path));
}

int ClipLibrary::SampleCount(const std::string& path) {
  const RecipeBook& book = recipes();
  if (const SoundRecipe* sound = book.Sound(path)) return static_cast<int>(SoundSynth::SampleCount(sound->length));
  return static_cast<int>(MusicSynth::SampleCount(*book.Music(path)));
}

const AudioClip* ClipLibrary::Get(const std::string& path, int variant) {
  Slots* slots = SlotsOf(path);
  if (!slots || variant < 0 || variant >= static_cast<int>(slots->size())) return nullptr;
  auto& slot = (*slots)[static_cast<size_t>(variant)];
  if (!slot) {
    const int count = static_cast<int>(slots->size());
    // The closure holds `this`, so the clip must not synthesize after the library is gone.
    slot = std::make_unique<AudioClip>(
        VariantName(path, variant, count), [this, path, variant] { return Synthesize(path, variant); },
        SampleCount(path));
  }
  return slot.get();
}

const AudioClip* ClipLibrary::Get(const std::string& reference) {
  std::string path;
  int variant = 0;
  if (!ParseReference(reference, path, variant)) return nullptr;
  return Get(path, std::max(variant, 0));
}

std::vector<const AudioClip*> ClipLibrary::Resolve(const std::string& reference) {
  std::string path;
  int variant = 0;
  std::vector<const AudioClip*> out;
  if (!ParseReference(reference, path, variant)) return out;
  if (variant >= 0) {
    if (const AudioClip* c = Get(path, variant)) out.push_back(c);
    return out;
  }
  for (int v = 0; v < VariantCount(path); ++v) out.push_back(Get(path, v));
  return out;
}

bool ClipLibrary::Has(const std::string& reference) {
  std::string path;
  int variant = 0;
  if (!ParseReference(reference, path, variant)) return false;
  const int count = VariantCount(path);
  return variant < 0 ? count > 0 : variant < count;
}

int ClipLibrary::VariantCount(const std::string& path) {
  Slots* slots = SlotsOf(path);
  return slots ? static_cast<int>(slots->size()) : 0;
}

std::vector<std::string> ClipLibrary::Paths() {
  std::vector<std::string> paths = recipes().Paths();
  for (const auto& [path, slots] : clips_) {
    // SlotsOf puts recipe paths into clips_ too; without this test they would be listed twice.
    if (!recipes().Has(path)) paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

const AudioClip* ClipLibrary::Add(const std::string& path, std::vector<float> samples) {
  std::string checked;
  int variant = 0;
  if (!ParseReference(path, checked, variant) || variant >= 0 || recipes().Has(path)) return nullptr;
  Slots& slots = clips_[path];
  const int index = static_cast<int>(slots.size());
  // Growing the vector moves the unique_ptrs, not the clips, so earlier pointers stay valid. The
  // first clip is named "p", the next "p#1".
  slots.push_back(std::make_unique<AudioClip>(VariantName(path, index, index + 1), std::move(samples)));
  return slots.back().get();
}

void ClipLibrary::Preload() {
  struct Task {
    std::string path;
    int variant;
    std::vector<float> samples;
  };
  std::vector<Task> tasks;
  // This loop also loads the recipes and lays out the slots on the calling thread. The workers can
  // then share recipes_ without a lock: they read it and write only the samples of the task they
  // claimed.
  for (const std::string& path : recipes().Paths()) {
    for (int v = 0; v < VariantCount(path); ++v) {
      if (!Get(path, v)->made()) tasks.push_back({path, v, {}});
    }
  }
  // Music first: the longest jobs, so no core is left with one at the end.
  std::stable_partition(tasks.begin(), tasks.end(), [this](const Task& t) { return recipes_->Music(t.path); });
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < tasks.size(); i = next++)
      tasks[i].samples = Synthesize(tasks[i].path, tasks[i].variant);
  };
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  // The calling thread works too, so 8 cores and 3 tasks start 2 extra threads, and an empty list
  // starts none.
  for (size_t w = 1; w < std::min(cores, tasks.size()); ++w) workers.emplace_back(work);
  work();
  for (std::thread& t : workers) t.join();
  // Clips handed out already keep their address: they are filled, not replaced.
  for (Task& t : tasks) Get(t.path, t.variant)->Provide(std::move(t.samples));
}

}  // namespace platform
