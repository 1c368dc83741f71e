/*
 * Turns a clip's JSON document into an immutable AnimationClip, refusing the whole document at the
 * first value that breaks a rule. Parse reads the length first, since the times of events and keys
 * are checked against it, then hands each optional section to its own decoder. Bones, root motion
 * and widget properties share one track decoder, which differs only in the value type. The path
 * scopes opened on the way down give each error its place in the document, and the code after a
 * failed check relies on Fail not returning.
 */
#include "platform/anim/AnimationClip.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include <algorithm>

#include "platform/anim/AnimJson.h"

namespace platform {
namespace {

// Shortest clip accepted. The error text in Parse spells the same number out, so change the two
// together.
constexpr float kMinimumLength = 1e-3f;

// Both ends are allowed: in a clip of length 0.6, the times 0 and 0.6 pass and 0.61 fails.
void DecodeTime(const Json& j, float& out, float length, DecodeContext& ctx) {
  Decode(j, out, ctx);
  if (out < 0.0f || out > length) {
    ctx.Fail("a time in seconds from 0 to the clip's length " + std::to_string(length));
  }
}

// Appends to `track`, which is expected to come in empty, since the order check compares each key
// with the last one already there.
template <class T>
void DecodeTrack(const Json& j, KeyTrack<T>& track, float length, DecodeContext& ctx) {
  if (!j.is_array() || j.empty()) ctx.Fail("a non-empty array of keys {\"time\": t, \"value\": v}");
  for (size_t i = 0; i < j.size(); ++i) {
    PathScope item(ctx, i);
    animjson::ExpectObject(j[i], ctx, {"time", "value"});
    float time = 0.0f;
    T value{};
    {
      if (!j[i].contains("time")) ctx.Fail("a key with a \"time\"");
      PathScope scope(ctx, "time");
      DecodeTime(j[i]["time"], time, length, ctx);
      // Equal times pass, so two keys may share a moment: 0, 0.2, 0.2 is accepted, while 0, 0.2,
      // 0.1 fails on the third key.
      if (!track.empty() && time < track.times.back()) ctx.Fail("keys in time order (this one is earlier)");
    }
    animjson::Required(j[i], "value", value, ctx);
    track.Add(time, value);
  }
}

AnimationEvent DecodeEvent(const Json& j, float length, DecodeContext& ctx) {
  animjson::ExpectObject(j, ctx, {"name", "time", "float", "string", "int"});
  AnimationEvent e;
  animjson::Required(j, "name", e.name, ctx);
  if (e.name.empty()) {
    PathScope scope(ctx, "name");
    ctx.Fail("the name of the message to raise");
  }
  if (!j.contains("time")) {
    PathScope scope(ctx, "time");
    ctx.Fail("a value for the required key \"time\"");
  }
  {
    PathScope scope(ctx, "time");
    DecodeTime(j["time"], e.time, length, ctx);
  }
  // Counts the argument keys present, whatever their values: "float" together with "int" gives 2
  // and fails. With none, e.arg keeps its default-constructed value.
  const int args = static_cast<int>(j.contains("float")) + static_cast<int>(j.contains("string")) +
                   static_cast<int>(j.contains("int"));
  if (args > 1) ctx.Fail("at most one argument: \"float\", \"string\" or \"int\"");
  float f = 0.0f;
  std::string s;
  int n = 0;
  if (animjson::Optional(j, "float", f, ctx)) e.arg = f;
  if (animjson::Optional(j, "string", s, ctx)) e.arg = s;
  if (animjson::Optional(j, "int", n, ctx)) e.arg = n;
  return e;
}

// Needs clip.length already decoded, as it bounds the key times of every bone.
void DecodeBones(const Json& j, AnimationClip& clip, DecodeContext& ctx) {
  if (!j.is_object()) ctx.Fail("an object of bone names to their keys");
  for (auto it = j.begin(); it != j.end(); ++it) {
    PathScope scope(ctx, it.key());
    animjson::ExpectObject(it.value(), ctx, {"rotation", "position"});
    BoneTrack track;
    track.bone = it.key();
    if (it.value().contains("rotation")) {
      PathScope r(ctx, "rotation");
      DecodeTrack(it.value()["rotation"], track.rotation, clip.length, ctx);
    }
    if (it.value().contains("position")) {
      PathScope p(ctx, "position");
      DecodeTrack(it.value()["position"], track.position, clip.length, ctx);
    }
    // Catches a bone written as {}. A track that is present but an empty array has already failed
    // in DecodeTrack.
    if (track.rotation.empty() && track.position.empty()) ctx.Fail("\"rotation\" or \"position\" keys");
    clip.bones.push_back(std::move(track));
  }
}

void DecodeUi(const Json& j, UiTracks& ui, float length, DecodeContext& ctx) {
  animjson::ExpectObject(j, ctx, {"scale", "position", "rotation", "alpha"});
  auto track = [&](const char* key, auto& out) {
    if (!j.contains(key)) return;
    PathScope scope(ctx, key);
    DecodeTrack(j[key], out, length, ctx);
  };
  track("scale", ui.scale);
  track("position", ui.position);
  track("rotation", ui.rotation);
  track("alpha", ui.alpha);
}

}  // namespace

std::string AnimationClip::FileFor(const std::string& path) { return "anim/clips/" + path + ".json"; }

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const Json& doc, const std::string& path,
                                                          const std::string& file) {
  DecodeContext ctx(file, nullptr);
  animjson::ExpectObject(doc, ctx, {"length", "loop", "events", "rootMotion", "bones", "ui"});
  auto clip = std::make_shared<AnimationClip>();
  clip->path = path;
  animjson::Required(doc, "length", clip->length, ctx);
  // Written as a negated comparison so that NaN is refused along with zero, negative and too short
  // lengths.
  if (!(clip->length >= kMinimumLength)) {
    PathScope scope(ctx, "length");
    ctx.Fail("a length in seconds of at least 0.001");
  }
  animjson::Optional(doc, "loop", clip->loop, ctx);
  if (doc.contains("events")) {
    PathScope scope(ctx, "events");
    const Json& list = doc["events"];
    if (!list.is_array()) ctx.Fail("an array of events");
    for (size_t i = 0; i < list.size(); ++i) {
      PathScope item(ctx, i);
      clip->events.push_back(DecodeEvent(list[i], clip->length, ctx));
    }
    // Events may be listed in any order in the file. The sort must be stable to keep file order
    // among equal times: A at 0.25, B at 0.1 and C at 0.25 become B, A, C.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  if (doc.contains("rootMotion")) {
    PathScope scope(ctx, "rootMotion");
    DecodeTrack(doc["rootMotion"], clip->rootMotion, clip->length, ctx);
  }
  if (doc.contains("bones")) {
    PathScope scope(ctx, "bones");
    DecodeBones(doc["bones"], *clip, ctx);
  }
  if (doc.contains("ui")) {
    PathScope scope(ctx, "ui");
    DecodeUi(doc["ui"], clip->ui, clip->length, ctx);
  }
  return clip;
}

}  // namespace platform
