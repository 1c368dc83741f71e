/*
 * Runs the clip library on a small recipe file written to a scratch folder, from lookup by path to
 * clips named in templates. The fixture writes the recipes, and each test then builds its own
 * world on that folder, adding any template files before the world exists. Clips are compared by
 * pointer in most lookups, because the library hands out the same object for the same path and
 * variant. Samples are made only on demand, so several tests depend on whether data() or Preload
 * has been called yet.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/assets/Template.h"

#include "audio/AudioTestKit.h"
#include "platform/assets/FactoryRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Written as audio/kit.json, so the file name becomes the prefix and Hit is found as kit/Hit. Hit
// has three variants, Beep and Loop one each, which makes five clips in all; the tests count on
// these numbers.
const char* const kKit = R"({"sounds": [
  {"name": "Hit", "length": 0.2, "variants": 3, "vary": {"pitch": 0.1},
   "layers": [{"type": "noise", "decay": 0.05}, {"type": "tone", "freq": [150, 60], "decay": 0.1}]},
  {"name": "Beep", "length": 0.1, "layers": [{"type": "tone", "freq": 880}]}],
 "music": [{"name": "Loop", "bpm": 120, "bars": 1, "tracks": [
  {"kind": "drum", "pattern": "X...x...", "layers": [{"type": "noise", "decay": 0.03}]},
  {"kind": "synth", "notes": "A2 - C3 . E3 - . ."}]}]})";

// What a game component with a list of clips sees after decoding.
class Jukebox : public Component {
 public:
  std::vector<const AudioClip*> clip;
  // Binding a vector makes the decoder want an array under "clip". A single string is refused, as
  // the OneClipForAList case shows.
  static void DescribeFields(Fields<Jukebox>& f) { f.Field("clip", &Jukebox::clip); }
};

class LibraryFixture : public ::testing::Test {
 protected:
  LibraryFixture() { assets_.Write("audio/kit.json", kKit); }
  audiotest::ScratchAssets assets_;
};

TEST_F(LibraryFixture, GivesClipsByPathAndVariant) {
  testsupport::TestWorld world(assets_.path());
  ClipLibrary& clips = AudioSystem::Of(world.engine()).clips();
  EXPECT_EQ(clips.Paths(), (std::vector<std::string>{"kit/Beep", "kit/Hit", "kit/Loop"}));
  EXPECT_EQ(clips.VariantCount("kit/Hit"), 3);

  const AudioClip* hit = clips.Get("kit/Hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit, clips.Get("kit/Hit", 0));  // made once, then kept
  EXPECT_EQ(hit->name(), "kit/Hit#0");
  // 0.2 s at 44100 samples a second. The pitch spread among the variants leaves the length alone.
  EXPECT_EQ(hit->samples(), 8820);
  EXPECT_FLOAT_EQ(hit->length(), 0.2f);
  EXPECT_EQ(clips.Get("kit/Hit#2")->name(), "kit/Hit#2");
  // A clip with a single variant keeps the bare path as its name; the #0 suffix appears only where
  // there are several.
  EXPECT_EQ(clips.Get("kit/Beep")->name(), "kit/Beep");
  EXPECT_EQ(clips.Get("kit/Loop")->samples(), 88200);  // a bar of 16 steps of 1/8 s

  EXPECT_EQ(clips.Resolve("kit/Hit").size(), 3u);
  EXPECT_EQ(clips.Resolve("kit/Hit#1"), (std::vector<const AudioClip*>{clips.Get("kit/Hit", 1)}));
  // Variants count from 0, so #3 is one past the last of three. A name without its file prefix, or
  // with a missing or non-numeric variant, must also find nothing: Get gives null, Resolve an
  // empty list and Has false, with no fallback to variant 0.
  for (const char* none : {"kit/Hit#3", "kit/Nope", "Hit", "kit/Hit#", "kit/Hit#x", ""}) {
    EXPECT_EQ(clips.Get(none), nullptr) << none;
    EXPECT_TRUE(clips.Resolve(none).empty()) << none;
    EXPECT_FALSE(clips.Has(none)) << none;
  }
}

// Two separate worlds are needed, since within one the second pass would just read back the
// samples already kept. The floats are compared exactly, so a clip's synthesis may not depend on
// the order in which clips are made or on which others were made before it.
TEST_F(LibraryFixture, PreloadMakesTheSameSamplesAsMakingThemOneByOne) {
  testsupport::TestWorld first(assets_.path());
  ClipLibrary& all = AudioSystem::Of(first.engine()).clips();
  all.Preload();
  std::vector<std::vector<float>> preloaded;
  for (const std::string& path : all.Paths()) {
    for (int v = 0; v < all.VariantCount(path); ++v) preloaded.push_back(all.Get(path, v)->data());
  }
  testsupport::TestWorld second(assets_.path());
  ClipLibrary& one = AudioSystem::Of(second.engine()).clips();
  size_t i = 0;
  for (const std::string& path : one.Paths()) {
    for (int v = 0; v < one.VariantCount(path); ++v) {
      EXPECT_EQ(one.Get(path, v)->data(), preloaded[i++]) << path << "#" << v;
    }
  }
  // One Beep, three Hits and one Loop. This also catches a library that lists nothing, for which
  // the loops above would compare nothing and pass.
  EXPECT_EQ(i, 5u);
}

// No device is opened here, so the sources must run on the length a clip reports without asking
// for its samples.
TEST_F(LibraryFixture, PlayingToNoDeviceMakesNoSamplesYetKeepsEachClipsLength) {
  testsupport::TestWorld world(assets_.path());
  ClipLibrary& clips = AudioSystem::Of(world.engine()).clips();
  GameObject* speaker = world.scene().CreateGameObject("Speaker");
  auto* music = speaker->AddComponent<AudioSource>();
  music->clip = clips.Get("kit/Loop");
  music->Play();
  for (const AudioClip* hit : clips.Resolve("kit/Hit")) music->PlayOneShot(hit);
  // Three frames are 0.05 s, well inside both the 0.2 s hits and the 2 s loop.
  world.Frames(3);
  EXPECT_TRUE(music->isPlaying());
  std::vector<const AudioClip*> all = clips.Resolve("kit/Hit");
  all.push_back(clips.Get("kit/Loop"));
  all.push_back(clips.Get("kit/Beep"));
  for (const AudioClip* c : all) {
    // This has to come before data(), which makes the samples on first use; the same goes for
    // reading the told length.
    EXPECT_FALSE(c->made()) << c->name();
    // The length told before making must be the length made: every variant of the pitch
    // spread, and a music loop.
    const int told = c->samples();
    EXPECT_EQ(static_cast<int>(c->data().size()), told) << c->name();
  }
}

TEST_F(LibraryFixture, CodeMadeClipsJoinAsVariantsButNeverShadowARecipe) {
  testsupport::TestWorld world(assets_.path());
  ClipLibrary& clips = AudioSystem::Of(world.engine()).clips();
  const AudioClip* a = clips.Add("made/Tick", {0.5f, -0.5f});
  const AudioClip* b = clips.Add("made/Tick", {0.1f});
  // The first clip's pointer must still be valid after the second Add, as sources may be holding
  // it.
  EXPECT_EQ(clips.Resolve("made/Tick"), (std::vector<const AudioClip*>{a, b}));
  EXPECT_EQ(b->name(), "made/Tick#1");
  // Add returns null both for a path that a recipe already owns and for one with a # in it, since
  // variant numbers are given by the library.
  EXPECT_EQ(clips.Add("kit/Beep", {0.0f}), nullptr);
  EXPECT_EQ(clips.Add("made/Tock#1", {0.0f}), nullptr);
}

TEST_F(LibraryFixture, TemplatesNameClipsAndListsExpandToEveryVariant) {
  // The type name must be registered before the template that uses it is loaded.
  ComponentRegistry::Register<Jukebox>("TestJukebox");
  assets_.Write("templates/Speaker.json", R"({"name": "Speaker", "components": [
    {"type": "AudioSource", "fields": {"clip": "kit/Loop", "volume": 0.5, "loop": true, "playOnAwake": true}},
    {"type": "TestJukebox", "fields": {"clip": ["kit/Hit", "kit/Beep", "kit/Hit#2"]}}]})");
  testsupport::TestWorld world(assets_.path());
  Resources& res = world.engine().resources();
  GameObject* speaker = res.Instantiate(res.LoadTemplate("Speaker"), world.scene());
  ClipLibrary& clips = AudioSystem::Of(world.engine()).clips();

  auto* source = speaker->GetComponent<AudioSource>();
  EXPECT_EQ(source->clip, clips.Get("kit/Loop"));
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_TRUE(source->isPlaying());  // played on awake
  world.Frames(150);                 // 2.5 s: round the 2 s loop and on
  EXPECT_TRUE(source->isPlaying());

  // Three entries become five pointers: kit/Hit expands to its three variants in order, then come
  // Beep and variant 2 again. Order and duplicates are kept, so an entry listed twice stays in the
  // list twice.
  EXPECT_EQ(speaker->GetComponent<Jukebox>()->clip,
            (std::vector<const AudioClip*>{clips.Get("kit/Hit", 0), clips.Get("kit/Hit", 1), clips.Get("kit/Hit", 2),
                                           clips.Get("kit/Beep"), clips.Get("kit/Hit", 2)}));
}

// The json is one component, placed alone in the template's array, so each path starts at
// $.components[0]. The path must match in full, down to the index of a bad list entry, while
// expected need only occur somewhere in the error's text.
struct BadClipField {
  const char* name;
  const char* json;
  const char* path;
  const char* expected;
};

class BadClipFieldTest : public LibraryFixture, public ::testing::WithParamInterface<BadClipField> {};

TEST_P(BadClipFieldTest, NamesTheTemplateAndTheField) {
  const BadClipField& c = GetParam();
  ComponentRegistry::Register<Jukebox>("TestJukebox");
  assets_.Write("templates/Bad.json", std::string(R"({"name": "Bad", "components": [)") + c.json + "]}");
  testsupport::TestWorld world(assets_.path());
  try {
    world.engine().resources().LoadTemplate("Bad");
    // Reached only if loading throws nothing. An exception of a type other than AssetError is not
    // caught here and fails the test too.
    FAIL() << c.json << " was accepted";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file, "templates/Bad.json");
    EXPECT_EQ(e.jsonPath, c.path) << e.what();
    EXPECT_NE(e.expected.find(c.expected), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadClipFieldTest,
    ::testing::Values(BadClipField{"UnknownClip", R"({"type": "AudioSource", "fields": {"clip": "kit/Nope"}})",
                                   "$.components[0].fields.clip", "\"kit/Nope\" names none"},
                      BadClipField{"ClipAsNumber", R"({"type": "AudioSource", "fields": {"clip": 3}})",
                                   "$.components[0].fields.clip", "a clip path from assets/audio"},
                      BadClipField{"MisspeltField", R"({"type": "AudioSource", "fields": {"volum": 1}})",
                                   "$.components[0].fields.volum", "no field of this name"},
                      BadClipField{"UnknownVariantInAList",
                                   R"({"type": "TestJukebox", "fields": {"clip": ["kit/Beep", "kit/Hit#9"]}})",
                                   "$.components[0].fields.clip[1]", "\"kit/Hit#9\" names none"},
                      BadClipField{"OneClipForAList", R"({"type": "TestJukebox", "fields": {"clip": "kit/Beep"}})",
                                   "$.components[0].fields.clip", "an array of clip paths"}),
    testsupport::ByName());

}  // namespace
