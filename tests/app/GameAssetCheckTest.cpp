// check-assets on the game's own data with one fault each: every fault the game would meet
// later (a missing template it spawns, a model it cannot animate, a component type it cannot
// read) is a clean error naming the file, and good data passes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "scenes/GameAssetCheck.h"
#include "scenes/GameSetup.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using platform::AssetError;
using platform::Json;
namespace fs = std::filesystem;

namespace {

// A copy of the shipped assets to break.
class Assets {
 public:
  // Each case gets its own full copy, so a fault applied to it reaches neither the shipped folder
  // nor the next case. The folder member is ready before this body runs, since members are built
  // first.
  Assets() { fs::copy(OA_DEFAULT_ASSETS, dir_.path(), fs::copy_options::recursive); }
  const fs::path& path() const { return dir_.path(); }
  // Loads the whole document, hands it to `change` by reference and writes back whatever `change`
  // left in it. `file` is relative to the assets folder. Text that is not JSON makes the read
  // throw, which fails the test before any check runs.
  void Edit(const std::string& file, const std::function<void(Json&)>& change) {
    Json doc;
    // The unnamed stream closes at the end of this statement, so the file is no longer open for
    // reading when it is truncated and rewritten below.
    std::ifstream(path() / file) >> doc;
    change(doc);
    // This stream also closes at the semicolon, which flushes it: a check run right after Edit()
    // reads the complete new text.
    std::ofstream(path() / file) << doc.dump(1);
  }
  // fs::remove returns false for a path that does not exist instead of throwing. A mistyped name
  // therefore leaves the copy whole, and the case fails later because no error names the file.
  void Remove(const std::string& file) { fs::remove(path() / file); }

 private:
  testsupport::TempDir dir_{"oa-assets"};
};

// Builds a fresh world over `assets` on each call and sets the game up on its engine before
// checking, so nothing read for an earlier folder carries over. Faults must be on disk before this
// is called. The errors are returned by value and outlive the world.
std::vector<AssetError> Check(const fs::path& assets) {
  testsupport::TestWorld world(assets);
  game::SetUpGame(world.engine());
  return game::CheckGameAssets(world.engine().resources());
}

// The components of the fighters' shared model, the child of the base template.
Json& ModelComponents(Json& base) { return base["children"][0]["components"]; }

// The first breakable placed in the seventh street names `object` instead.
void PlaceInLevel7(Assets& a, const std::string& object) {
  // The group is found by name, so its place among the level's children is free. Inside it the
  // positions are fixed: the first child's first component must be the one that holds `_object`.
  a.Edit("templates/Levels/Level7.json", [&](Json& level) {
    for (Json& group : level["children"]) {
      if (group["name"] == "BreakableSpots") group["children"][0]["components"][0]["fields"]["_object"] = object;
    }
  });
}

// The opening dialogue of a level's design, changed by `change`.
void EditDialogue(Assets& a, int level, const std::function<void(Json&)>& change) {
  // Level 12 gives templates/Levels/Level12.json. `change` receives the `_dialogue` object itself,
  // not a copy, so keys it erases or renames are gone from the file too.
  a.Edit("templates/Levels/Level" + std::to_string(level) + ".json", [&](Json& design) {
    for (Json& child : design["children"]) {
      if (child["name"] == "DialogueTrigger") change(child["components"][0]["fields"]["_dialogue"]);
    }
  });
}

// A player fighter's PlayerControl values get `change`.
void EditFighter(Assets& a, const std::string& name, const std::function<void(Json&)>& change) {
  // PlayerControl is looked up by type among the root's components, so these edits do not depend
  // on its position there. `name` is the bare file name: "Suki" edits
  // templates/Fighters/Player/Suki.json.
  a.Edit("templates/Fighters/Player/" + name + ".json", [&](Json& fighter) {
    for (Json& c : fighter["components"]) {
      if (c["type"] == "PlayerControl") change(c["fields"]);
    }
  });
}

// The object called `name` anywhere in a template's tree.
Json* Named(Json& node, const std::string& name) {
  // The node itself is tested before its children, so the search is depth first and the first
  // match in document order wins. A node without a name counts as "". The pointer leads into the
  // caller's tree, so writing through it changes that document, and it holds until the arrays
  // around it are resized.
  if (node.value("name", std::string()) == name) return &node;
  if (!node.contains("children")) return nullptr;
  for (Json& child : node["children"]) {
    if (Json* found = Named(child, name)) return found;
  }
  return nullptr;
}

// The Image of the object `name` in a UI template gets `change`.
void EditImage(Assets& a, const std::string& file, const std::string& name, const std::function<void(Json&)>& change) {
  a.Edit(file, [&](Json& ui) {
    // `name` must exist in the template, because the result of the search is dereferenced
    // directly.
    for (Json& c : (*Named(ui, name))["components"]) {
      if (c["type"] == "Image") change(c["fields"]);
    }
  });
}

// One broken asset and the error it must cause. `name` becomes the last part of the test's name,
// so it has to be unique within its suite and made of letters and digits. `file` must equal the
// error's file exactly, while `fragment` may stand anywhere in its expected text.
struct Fault {
  const char* name;
  std::function<void(Assets&)> apply;
  const char* file;      // the file the error names
  const char* fragment;  // in what it expected
};

// Empty on purpose: the test body makes its own Assets, and the three suites below share this one
// test.
class GameAssetFault : public ::testing::TestWithParam<Fault> {};

// Breaks a fresh copy, checks it, then looks for one error that matches both the file and the
// fragment. Other errors may come with it, since a single fault can upset more than one rule.
TEST_P(GameAssetFault, IsACleanErrorNamingTheFile) {
  Assets assets;
  GetParam().apply(assets);
  std::vector<AssetError> errors;
  // The check has to collect its findings in the list. An exception that escapes it, such as a
  // JSON type error, fails the case here even if it describes the right fault.
  ASSERT_NO_THROW(errors = Check(assets.path()));
  std::string all;
  bool found = false;
  for (const AssetError& e : errors) {
    // Gathered for the failure message, so a case that misses its error shows what was reported
    // instead.
    all += std::string(e.what()) + "\n";
    // Both conditions are tested on the same error: the right file in one and the right text in
    // another do not add up to a match.
    found = found || (e.file == GetParam().file && e.expected.find(GetParam().fragment) != std::string::npos);
  }
  EXPECT_TRUE(found) << all;
}

// Each generator at the end of a suite turns the fault's name into the test's name, for example
// Faults/GameAssetFault.IsACleanErrorNamingTheFile/PhysicsSettingsRemoved.
INSTANTIATE_TEST_SUITE_P(
    Faults, GameAssetFault,
    ::testing::Values(
        Fault{"SpawnedEffectRemoved", [](Assets& a) { a.Remove("templates/HitEffect.json"); },
              "templates/HitEffect.json", "spawns by name"},
        Fault{"DefaultEnemyRemoved", [](Assets& a) { a.Remove("templates/Fighters/Enemy/Thug.json"); },
              "templates/Fighters/Enemy/Thug.json", "spawns by name"},
        Fault{"PhysicsSettingsRemoved", [](Assets& a) { a.Remove("physics.json"); }, "physics.json", "reads"},
        Fault{"FighterModelWithoutAnimator",
              [](Assets& a) {
                a.Edit("templates/Fighters/Base.json", [](Json& base) {
                  // A reference, so that the erase reaches the document Edit() writes back; with a
                  // copy the file would stay unbroken.
                  Json& list = ModelComponents(base);
                  for (size_t i = 0; i < list.size(); ++i) {
                    if (list[i]["type"] == "Animator") list.erase(i);
                  }
                });
              },
              "templates/Fighters/Base.json", "Animator"},
        Fault{"PlayerWithoutPlayerControl",
              [](Assets& a) {
                // Removed by position: PlayerControl has to stay second in the root's list. A
                // component added before it would make this erase something else, and the expected
                // error would not appear.
                a.Edit("templates/Fighters/Player/Kenji.json", [](Json& kenji) { kenji["components"].erase(1); });
              },
              "templates/Fighters/Player/Kenji.json", "PlayerControl on the root"},
        Fault{"ComponentTypeIsAnObject",
              [](Assets& a) {
                a.Edit("templates/Fighters/Player/Kenji.json", [](Json& kenji) {
                  // The file is still valid JSON, but reading this value as a string would throw a
                  // type error. The check must turn that into an error naming the fighter's file.
                  kenji["components"][0]["type"] = Json::object({{"name", "x"}});
                });
              },
              "templates/Fighters/Player/Kenji.json", "\"type\""},
        Fault{"StreetLayoutMissing",
              [](Assets& a) {
                // The template itself is well formed and points to a layout that does not exist.
                // The error is expected on the template holding the reference, not on the missing
                // path.
                a.Edit("templates/Arena/Street.json", [](Json& street) {
                  for (Json& c : street["components"]) {
                    if (c["type"] == "StreetBackdrop") c["fields"]["layout"] = "render/nowhere.json";
                  }
                });
              },
              "templates/Arena/Street.json", "street layout"},
        Fault{"BreakableSpotNamesAMissingObject", [](Assets& a) { PlaceInLevel7(a, "Breakables/Piano"); },
              "templates/Levels/Level7.json", "breakable object's template"},
        Fault{"BreakableSpotNamesANonBreakable", [](Assets& a) { PlaceInLevel7(a, "Shadow"); },
              "templates/Levels/Level7.json", "breakable object's template"},
        Fault{"DuelOverlayRemoved", [](Assets& a) { a.Remove("templates/UI/Duel.json"); }, "templates/UI/Duel.json",
              "spawns by name"},
        Fault{"RivalFlagsOneShort",
              [](Assets& a) {
                // Index 9 is the last of ten flags, so nine remain for ten rivals. Erasing an
                // index past the end throws, so a shorter shipped list would fail this case at
                // once.
                a.Edit("templates/UI/Duel.json",
                       [](Json& duel) { duel["components"][1]["fields"]["randomFlag"].erase(9); });
              },
              "templates/UI/Duel.json", "one entry per rival (10)"},
        Fault{"ProfileWithEightAvatars",
              [](Assets& a) {
                a.Edit("templates/UI/DuelProfile.json",
                       [](Json& profile) { profile["components"][1]["fields"]["pvpImges"].erase(8); });
              },
              "templates/UI/DuelProfile.json", "9 avatars"},
        Fault{"LessonTextNamesAnUnknownControl",
              [](Assets& a) {
                // A misspelt control name in braces. The fragment requires the error to quote it,
                // so that whoever wrote the text can find it.
                a.Edit("templates/UI/Onboarding.json",
                       [](Json& ui) { ui["components"][1]["fields"]["punch"] = "{Punsh} twice"; });
              },
              "templates/UI/Onboarding.json", "not {Punsh}"},
        Fault{"LessonArrowMissing",
              [](Assets& a) {
                a.Edit("templates/UI/Onboarding.json",
                       [](Json& ui) { ui["components"][1]["fields"]["arrowImage"].erase(4); });
              },
              "templates/UI/Onboarding.json", "five arrows"},
        // Level 12 reads sentenceLevelMore: its lines put under level 2 would never show.
        Fault{"LevelDialogueWithoutTheLinesOfItsLevel",
              [](Assets& a) {
                EditDialogue(a, 12, [](Json& d) {
                  // The copy must come before the erase, or there would be no lines left to move.
                  // The lines stay valid in themselves; just the key they stand under is wrong for
                  // level 12.
                  d["sentencesLevelTwo"] = d["sentenceLevelMore"];
                  d.erase("sentenceLevelMore");
                });
              },
              "templates/Levels/Level12.json", "the lines of level 12"},
        Fault{"DialogueLineTooLongForTheBox",
              [](Assets& a) { EditDialogue(a, 1, [](Json& d) { d["sentencesLevelOne"][1] = std::string(200, 'a'); }); },
              "templates/Levels/Level1.json", "a line of 1 to 150 characters"},
        Fault{"DialogueWithoutASpeaker", [](Assets& a) { EditDialogue(a, 6, [](Json& d) { d["name"] = ""; }); },
              "templates/Levels/Level6.json", "speaker name"},
        Fault{"DialoguePanelWithoutItsAnimator",
              [](Assets& a) {
                a.Edit("templates/UI/Dialogue.json", [](Json& ui) {
                  for (Json& child : ui["children"]) {
                    // Other children are passed over, so an Animator elsewhere in the panel stays
                    // and cannot be the cause of the error.
                    if (child["name"] != "DialogueSystem") continue;
                    Json& list = child["components"];
                    for (size_t i = 0; i < list.size(); ++i) {
                      if (list[i]["type"] == "Animator") list.erase(i);
                    }
                  }
                });
              },
              "templates/UI/Dialogue.json", "Animator on this object"},
        Fault{"DialoguePanelWithFivePortraits",
              [](Assets& a) {
                a.Edit("templates/UI/Dialogue.json", [](Json& ui) {
                  for (Json& child : ui["children"]) {
                    if (child["name"] != "DialogueSystem") continue;
                    for (Json& c : child["components"]) {
                      // Index 5 is the sixth portrait, which leaves five.
                      if (c["type"] == "DialogueManager") c["fields"]["images"].erase(5);
                    }
                  }
                });
              },
              "templates/UI/Dialogue.json", "six portraits"}),
    [](const auto& info) { return std::string(info.param.name); });

// The playable fighters' own values.
INSTANTIATE_TEST_SUITE_P(
    Fighters, GameAssetFault,
    ::testing::Values(
        Fault{"TwoFightersShareAnId", [](Assets& a) { EditFighter(a, "Suki", [](Json& pc) { pc["_id"] = 3; }); },
              "templates/Fighters/Player/Suki.json", "no other fighter has (Fighters/Player/Rosa"},
        Fault{"PortraitNamesNoSprite",
              [](Assets& a) { EditFighter(a, "Dex", [](Json& pc) { pc["_portrait"] = "Portrait/Dexx"; }); },
              "templates/Fighters/Player/Dex.json", "\"Portrait/Dex\" is this fighter's own"},
        Fault{"NegativePrice",
              [](Assets& a) { EditFighter(a, "Bruno", [](Json& pc) { pc["_kickUpgradePrice"] = -5; }); },
              "templates/Fighters/Player/Bruno.json", "a price of 0 oranges or more"},
        Fault{"FighterWithoutAName", [](Assets& a) { EditFighter(a, "Rosa", [](Json& pc) { pc.erase("_name"); }); },
              "templates/Fighters/Player/Rosa.json", "the fighter's name"},
        Fault{"FighterWithEightDuelAvatars",
              [](Assets& a) { EditFighter(a, "Omar", [](Json& pc) { pc["playerPVPImage"].erase(8); }); },
              "templates/Fighters/Player/Omar.json", "9 duel avatars"},
        Fault{"FighterWithoutDuelAvatars",
              [](Assets& a) { EditFighter(a, "Kenji", [](Json& pc) { pc.erase("playerPVPImage"); }); },
              "templates/Fighters/Player/Kenji.json", "9 duel avatars"},
        Fault{"DuelAvatarNamesNoSprite",
              [](Assets& a) { EditFighter(a, "Suki", [](Json& pc) { pc["playerPVPImage"][4] = "Avatar44"; }); },
              "templates/Fighters/Player/Suki.json", "found \"Avatar44\""},
        Fault{"StatOfZero", [](Assets& a) { EditFighter(a, "Nia", [](Json& pc) { pc["_kickPower"] = 0; }); },
              "templates/Fighters/Player/Nia.json", "a stat above 0"},
        Fault{"FighterWithoutPlayerControl",
              [](Assets& a) {
                // The same fault as Kenji's above on another fighter, which shows that the rule is
                // not limited to one player template.
                a.Edit("templates/Fighters/Player/Omar.json", [](Json& omar) { omar["components"].erase(1); });
              },
              "templates/Fighters/Player/Omar.json", "a PlayerControl on the root"}),
    [](const auto& info) { return std::string(info.param.name); });

// A rounded sprite stretched as a plain picture on a rectangle far from square.
INSTANTIATE_TEST_SUITE_P(Images, GameAssetFault,
                         ::testing::Values(Fault{"HealthBarBackDrawnSimple",
                                                 [](Assets& a) {
                                                   // With no type given the image counts as a plain
                                                   // one, so leaving the key out must be reported just
                                                   // like writing "Simple".
                                                   EditImage(a, "templates/UI/HUD.json", "PlayerHealthBack",
                                                             [](Json& image) { image.erase("type"); });
                                                 },
                                                 "templates/UI/HUD.json",
                                                 "\"Sliced\" (or \"Filled\") for the rounded sprite \"Pill\""},
                                           Fault{"LessonPanelDrawnSimple",
                                                 [](Assets& a) {
                                                   // Here the plain type is written out. The sides are
                                                   // 1240 to 440, nearly three to one, and the error
                                                   // must state that size.
                                                   EditImage(a, "templates/UI/Onboarding.json", "EduBox",
                                                             [](Json& image) { image["type"] = "Simple"; });
                                                 },
                                                 "templates/UI/Onboarding.json", "on a 1240x440 rectangle"},
                                           // The back stretches over its bar, whose size is its own.
                                           Fault{"BarBackThatStretchesDrawnSimple",
                                                 [](Assets& a) {
                                                   // The expected 300x34 is the size worked out from
                                                   // the parent bar, so changing the bar in the
                                                   // template means changing this fragment as well.
                                                   EditImage(a, "templates/UI/Duel.json", "RivalHealthBack",
                                                             [](Json& image) { image.erase("type"); });
                                                 },
                                                 "templates/UI/Duel.json", "\"Pill\" on a 300x34 rectangle"},
                                           // The check reads designer values before their decoder has refused them.
                                           Fault{"ImageTypeIsANumber",
                                                 [](Assets& a) {
                                                   // A number where a string belongs must not make the
                                                   // image check throw; it is reported as a type that
                                                   // is not "Sliced".
                                                   EditImage(a, "templates/UI/HUD.json", "PlayerHealthBack",
                                                             [](Json& image) { image["type"] = 5; });
                                                 },
                                                 "templates/UI/HUD.json", "Sliced"},
                                           // A round button is a pill on a square; on a wide button it is refused.
                                           Fault{"RoundButtonMadeWide",
                                                 [](Assets& a) {
                                                   // Edits the file directly because the size lies in
                                                   // the RectTransform, next to the Image that
                                                   // EditImage() would change. The 300 by 200 set here
                                                   // must match the fragment below.
                                                   a.Edit("templates/UI/HUD.json", [](Json& ui) {
                                                     for (Json& c : (*Named(ui, "PowerUpButton"))["components"]) {
                                                       if (c["type"] == "RectTransform")
                                                         c["fields"]["sizeDelta"] = {300, 200};
                                                     }
                                                   });
                                                 },
                                                 "templates/UI/HUD.json", "\"Pill\" on a 300x200 rectangle"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the fault suites: without it, a check that complained about good data would
// still pass them. Each error on the shipped assets becomes a failure of its own.
TEST(GameAssetCheck, TheShippedAssetsPassAndAMissingFolderDoesNot) {
  for (const AssetError& e : Check(OA_DEFAULT_ASSETS)) ADD_FAILURE() << e.what();
  const std::vector<AssetError> errors = Check("/nonexistent/orange-alley-assets");
  // A missing folder is one error, not one for each file that cannot be found in it. ASSERT stops
  // the test on any other count, so errors[0] is not read from an empty list.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].expected.find("an assets folder"), std::string::npos) << errors[0].what();
}

// Clips are read when a state first plays; a clip that cannot be read stops the fighter's
// load instead of the fight.
TEST(GameAssetCheck, ABrokenClipFailsTheLoadOfTheFighterThatPlaysIt) {
  Assets assets;
  // Still valid JSON, with text where a number belongs, so the fault shows up when the clip is
  // decoded and not when the file is parsed.
  assets.Edit("anim/clips/Fighter/Jab.json", [](Json& clip) { clip["length"] = "long"; });
  testsupport::TestWorld world(assets.path());
  game::SetUpGame(world.engine());
  try {
    // Loading is all that happens here: no fighter is spawned and no state plays, so the error has
    // to come from the load itself.
    world.engine().resources().LoadTemplate("Fighters/Player/Kenji");
    FAIL() << "the fighter loaded with a broken clip";
  } catch (const AssetError& e) {
    // The error must name the clip and not the fighter that was asked for. An exception of another
    // type is not caught here and fails the test.
    EXPECT_EQ(e.file, "anim/clips/Fighter/Jab.json") << e.what();
  }
}

}  // namespace
