// Decoding clip names from designer data (declared in AudioClip.h).
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {
const char* const kExpected = "a clip path from assets/audio, \"collection/name\" or \"collection/name#variant\"";

// The library belongs to the current engine's audio system, so clip names decode only while an
// engine exists. The code after each Fail in these helpers relies on Fail not returning.
ClipLibrary& LibraryFor(DecodeContext& ctx) {
  if (!Engine::HasCurrent()) ctx.Fail(std::string(kExpected) + " (no engine is running to find it in)");
  return AudioSystem::Of(Engine::Current()).clips();
}

// Every variant a reference stands for (`all`), or just its one clip.
std::vector<const AudioClip*> Lookup(const Json& j, bool all, DecodeContext& ctx) {
  if (!j.is_string()) ctx.Fail(std::string(kExpected) + ", found " + JsonTypeName(j));
  const std::string reference = j.get<std::string>();
  ClipLibrary& library = LibraryFor(ctx);
  std::vector<const AudioClip*> clips;
  if (all) {
    clips = library.Resolve(reference);
  } else if (const AudioClip* clip = library.Get(reference)) {
    clips.push_back(clip);
  }
  // Refusing an empty result here is what lets the single-clip decoder call front() without a
  // check.
  if (clips.empty()) ctx.Fail(std::string(kExpected) + "; \"" + reference + "\" names none");
  return clips;
}
}  // namespace

void Codec<const AudioClip*>::Decode(const Json& j, const AudioClip*& out, DecodeContext& ctx) {
  // Cleared before the lookup, so a null value or a failed one leaves no clip instead of the
  // previous one.
  out = nullptr;
  if (j.is_null()) return;
  out = Lookup(j, false, ctx).front();
}

void Codec<std::vector<const AudioClip*>>::Decode(const Json& j, std::vector<const AudioClip*>& out,
                                                  DecodeContext& ctx) {
  if (!j.is_array()) ctx.Fail(std::string("an array of clip paths, found ") + JsonTypeName(j));
  out.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    PathScope scope(ctx, i);
    // One reference may add several clips: a single name with three variants gives three entries.
    // Repeated names are kept, and a null element fails because Lookup takes strings only.
    for (const AudioClip* clip : Lookup(j[i], true, ctx)) out.push_back(clip);
  }
}

}  // namespace platform
