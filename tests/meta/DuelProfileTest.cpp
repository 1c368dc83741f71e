// The duel profile: the name rule on its own, then the shipped panel ("UI/DuelProfile")
// driven the way a finger and a keyboard drive it, and the menu's career/duel switch.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "meta/DuelName.h"
#include "meta/MenuScript.h"
#include "meta/SelfInfo.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScriptedTaps.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "scenes/GameSetup.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

namespace {

using platform::PlayerPrefs;

// Both strings are UTF-8 bytes; kept is what Clean must return for typed.
struct NameCase {
  const char* name;
  std::string typed;
  std::string kept;
};

class DuelNames : public ::testing::TestWithParam<NameCase> {};

// Control characters and broken bytes are dropped before the count, so three tabs and seventeen
// letters still give sixteen letters. The table splits some literals after a hex escape because
// the escape would otherwise take in a following letter that is also a hex digit.
TEST_P(DuelNames, KeepAtMostSixteenCharactersAndNoControlCharacters) {
  EXPECT_EQ(game::DuelName::Clean(GetParam().typed), GetParam().kept);
}

// "é" is two bytes, "😀" four: the cut counts characters and never splits one.
INSTANTIATE_TEST_SUITE_P(
    Typed, DuelNames,
    ::testing::Values(NameCase{"Plain", "Rico", "Rico"}, NameCase{"Empty", "", ""},
                      NameCase{"SixteenKept", "abcdefghijklmnop", "abcdefghijklmnop"},
                      NameCase{"SeventeenCut", "abcdefghijklmnopq", "abcdefghijklmnop"},
                      NameCase{"TabAndNewlineDropped", "Ri\tco\n", "Rico"},
                      NameCase{"DeleteAndC1Dropped",
                               "A\x7f"
                               "B\xc2\x85"
                               "C",
                               "ABC"},
                      NameCase{"DroppedOnesDoNotCount", "\t\t\tabcdefghijklmnopq", "abcdefghijklmnop"},
                      NameCase{"TwoByteLettersCountOnce",
                               "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                               "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                               "\xc3\xa9",
                               "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                               "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
                      NameCase{"EmojiNotSplitAtTheCut", "abcdefghijklmno\xf0\x9f\x98\x80\xf0\x9f\x98\x80",
                               "abcdefghijklmno\xf0\x9f\x98\x80"},
                      NameCase{"StrayBytesDropped",
                               "a\xff"
                               "b\xc3",
                               "ab"},
                      NameCase{"SpacesKept", " A B ", " A B "}),
    testsupport::ByName());

// Drives the panel by clicks and typed text. Open has to come first, since it sets the root and
// component the other helpers use; Edit then opens the popup that the avatar and name steps need.
class DuelProfilePanel : public ::testing::Test {
 protected:
  DuelProfilePanel() {
    platform::Log::SetEcho(false);
    // The panel's asset uses the game's own component types, so they are registered before any
    // test spawns it.
    game::RegisterGameTypes();
  }
  // May be called again after the old panel is destroyed: root and info then point to the new one.
  platform::GameObject* Open() {
    root = platform::Resources::Spawn("UI/DuelProfile", platform::Vec3(0.0f), platform::Identity());
    info = root->GetComponent<game::SelfInfo>();
    world.Frames(2);
    return root;
  }
  // The card opens the editor.
  void Edit() {
    EXPECT_FALSE(Shown("Popup")) << "the editor waits for a tap on the card";
    Tap("ProfileCard");
    EXPECT_TRUE(Shown("Popup"));
  }
  // The name must exist under the panel. Hidden parts are found as well, which is what lets Shown
  // answer false for them.
  platform::GameObject* Part(const char* name) { return root->transform()->FindDeep(name)->gameObject(); }
  bool Shown(const char* name) { return Part(name)->activeInHierarchy(); }
  void Tap(const char* name) {
    // A failed assertion here leaves only this helper; the test itself goes on.
    ASSERT_TRUE(platform::UiEvents::Click(Part(name))) << name << " takes the tap";
    world.Frames(2);
  }
  // Focus the field by a tap, type, and end the edit with Enter.
  void Type(const std::string& text) {
    // The order matters: typed text goes to the focused field, so the tap comes first, and the
    // closing Enter is what validates the name.
    Tap("NameInput");
    platform::UiEvents::TextInput(text);
    world.Frames(1);
    platform::UiEvents::Submit();
    world.Frames(2);
  }
  std::string CardName() { return Part("ProfileName")->GetComponent<platform::Text>()->text; }
  std::string CardAvatar() { return Part("ProfileAvatar")->GetComponent<platform::Image>()->sprite.name; }

  testsupport::TestWorld world;
  // Both point into the world's scene and are null until Open.
  platform::GameObject* root = nullptr;
  game::SelfInfo* info = nullptr;
};

TEST_F(DuelProfilePanel, ANewPlayerStartsWithAvatarZeroAndTheDesignersName) {
  Open();
  EXPECT_EQ(info->index, 0);
  EXPECT_FALSE(info->nameForPVPUser.empty()) << "the designer's default name";
  EXPECT_EQ(CardName(), info->nameForPVPUser);
  EXPECT_EQ(CardAvatar(), "Avatar0");
  Edit();
  // The editor starts at the avatar step; the name field, the result text and the submit button
  // come later.
  EXPECT_TRUE(Shown("ImageFolder"));
  EXPECT_FALSE(Shown("InfutFolder"));
  EXPECT_FALSE(Shown("TextWell"));
  EXPECT_FALSE(Shown("SubmitButton"));
}

TEST_F(DuelProfilePanel, TheFourthAvatarAndATypedNameAreStoredShownAndRestored) {
  Open();
  Edit();
  Tap("AvatarButton4");
  // Buttons count from 1 and avatars from 0, so the fourth button stores 3. The fallback of -1
  // tells a missing key from avatar 0.
  EXPECT_EQ(PlayerPrefs::GetInt("index", -1), 3) << "stored as soon as it is picked";
  EXPECT_FALSE(Shown("ImageFolder"));
  EXPECT_TRUE(Shown("InfutFolder"));
  Type("Rico");
  const platform::Text* result = Part("ResultText")->GetComponent<platform::Text>();
  EXPECT_EQ(result->text, "Valid Input");
  EXPECT_EQ(result->color, (platform::Color{0.0f, 1.0f, 0.0f, 1.0f}));
  // Validation alone stores nothing; the write comes with the tap on SubmitButton.
  EXPECT_FALSE(PlayerPrefs::HasKey("nameForPVPUser")) << "the name waits for the submit";
  Tap("SubmitButton");
  EXPECT_EQ(PlayerPrefs::GetString("nameForPVPUser", ""), "Rico");
  EXPECT_FALSE(Shown("Popup"));
  EXPECT_EQ(CardName(), "Rico");
  EXPECT_EQ(CardAvatar(), "Avatar3");

  // A new panel has nothing left of the old one's fields, so what it shows must come from the
  // store.
  world.scene().Destroy(root);
  world.Frames(1);
  Open();
  EXPECT_EQ(info->index, 3);
  EXPECT_EQ(CardName(), "Rico");
  EXPECT_EQ(CardAvatar(), "Avatar3");
}

TEST_F(DuelProfilePanel, AnEmptyNameIsAccepted) {
  Open();
  Edit();
  Tap("AvatarButton1");
  Type("");
  // The submit button appears only after validation, so an empty edit that skipped it would leave
  // the player stuck in the editor.
  ASSERT_TRUE(Shown("SubmitButton")) << "ending an empty edit validates it";
  Tap("SubmitButton");
  EXPECT_TRUE(PlayerPrefs::HasKey("nameForPVPUser"));
  // The fallback differs from the empty string, so a stored empty name cannot be confused with a
  // missing one.
  EXPECT_EQ(PlayerPrefs::GetString("nameForPVPUser", "unset"), "");
  EXPECT_EQ(CardName(), "");
}

TEST_F(DuelProfilePanel, WhatIsTypedIsHeldToTheRuleBeforeItIsShownOrStored) {
  Open();
  Edit();
  Tap("AvatarButton2");
  // The tab and the escape character are both dropped, leaving BigMarta. The field itself is
  // corrected, not just the stored copy.
  Type("Big\tMarta\x1b");
  EXPECT_EQ(Part("NameInput")->GetComponent<platform::InputField>()->text, "BigMarta");
  Tap("SubmitButton");
  EXPECT_EQ(PlayerPrefs::GetString("nameForPVPUser", ""), "BigMarta");
  EXPECT_EQ(CardName(), "BigMarta");
}

TEST_F(DuelProfilePanel, TypingPastSixteenCharactersKeepsTheFirstSixteen) {
  Open();
  Edit();
  Tap("AvatarButton3");
  // Without the tab this is RazorRico the Unstoppable. The first nine characters are RazorRico,
  // and " the Un" with its spaces adds seven, making sixteen.
  Type("Razor\tRico the Unstoppable");
  Tap("SubmitButton");
  EXPECT_EQ(PlayerPrefs::GetString("nameForPVPUser", ""), "RazorRico the Un");
}

TEST_F(DuelProfilePanel, ASubmitBeforeAnyNameIsValidatedStoresNothing) {
  Open();
  Edit();
  // Called directly because the button is still hidden at this point and could not be tapped.
  info->SubmitButton();
  EXPECT_FALSE(PlayerPrefs::HasKey("nameForPVPUser"));
  EXPECT_TRUE(Shown("Popup"));
}

TEST_F(DuelProfilePanel, AHandEditedNameIsHeldToTheRuleToo) {
  // Written past the panel's own checks, so the rule has to be applied on loading too. Dropping
  // the line break gives LineBreak-and-far-too-long, cut after sixteen characters.
  PlayerPrefs::SetString("nameForPVPUser", "Line\nBreak-and-far-too-long");
  Open();
  EXPECT_EQ(CardName(), "LineBreak-and-fa");
}

// An input script sets the profile as a finger and a keyboard would: the tap focuses the
// field and the text of the same line goes into it.
TEST_F(DuelProfilePanel, AScriptsTextGoesIntoTheFieldItsTapFocused) {
  Open();
  // Script frames are absolute, and opening the panel has already used some, so the offsets below
  // are added to the current count.
  const int at = world.engine().time().frameCount;
  std::istringstream lines;
  std::string script;
  // The step at offset 9 has text but no tap: it goes to the field still focused from offset 7,
  // and Ri and co join to Rico.
  for (const auto& [offset, step] : {std::pair<int, std::string>{1, R"("tap": "ProfileCard")"},
                                     {4, R"("tap": "AvatarButton4")"},
                                     {7, R"("tap": "NameInput", "text": "Ri")"},
                                     {9, R"("text": "co")"},
                                     {12, R"("tap": "SubmitButton")"}}) {
    script += "{\"frame\": " + std::to_string(at + offset) + ", " + step + "}\n";
  }
  lines.str(script);
  platform::ScriptedInput::Parse(lines, "profile.jsonl").Attach(world.engine(), platform::ScriptedTaps::Handler());
  // Runs past the last step at offset 12, with a few frames for its effects.
  world.Frames(16);
  EXPECT_EQ(PlayerPrefs::GetInt("index", -1), 3);
  EXPECT_EQ(PlayerPrefs::GetString("nameForPVPUser", ""), "Rico");
  EXPECT_FALSE(Shown("Popup"));
  EXPECT_EQ(CardName(), "Rico");
}

TEST_F(DuelProfilePanel, ScriptTextWithNoFocusedFieldIsAnErrorNamingTheLine) {
  Open();
  Edit();
  const std::string before = info->nameForPVPUser;
  // The popup is open but no field was tapped, so the text has no target.
  platform::ScriptStep step;
  step.line = 7;
  step.frame = 40;
  step.text = "Rico";
  try {
    platform::ScriptedTaps::Tap(step, "profile.jsonl");
    // Reached only if the call does not throw.
    ADD_FAILURE() << "text with nowhere to go was accepted";
  } catch (const platform::ScriptError& e) {
    EXPECT_EQ(e.line, 7);
    EXPECT_NE(e.problem.find("no text field has the focus"), std::string::npos) << e.what();
  }
  // Frames pass before the checks, so text that was merely delayed would show as well.
  world.Frames(2);
  EXPECT_EQ(info->nameForPVPUser, before);
  EXPECT_FALSE(Shown("SubmitButton"));
}

TEST(MenuFaces, TheDuelFaceAndTheCareerFaceShowTheirOwnParts) {
  testsupport::TestWorld world;
  platform::Scene& scene = world.scene();
  auto* script = scene.CreateGameObject("Menu")->AddComponent<game::MenuScript>();
  platform::GameObject* parts[7];
  game::MenuScript& m = *script;
  platform::GameObject** fields[7] = {&m.menuPanel,     &m.freeCharPanel, &m.userInfo,   &m.pvpButton,
                                      &m.characterInfo, &m.fightButton,   &m.priceButton};
  // The menu's field and the parts entry get the same object, so the string built by shown has one
  // digit per field, in the order of the fields table.
  for (int i = 0; i < 7; ++i) *fields[i] = parts[i] = scene.CreateGameObject("Part" + std::to_string(i));
  auto shown = [&] {
    std::string s;
    for (platform::GameObject* p : parts) s += p->activeSelf() ? '1' : '0';
    return s;
  };
  // Switched off beforehand, so finding it on after one frame proves that the script did it.
  m.menuPanel->SetActive(false);
  world.Frames(1);
  EXPECT_TRUE(m.menuPanel->activeSelf()) << "the first frame opens the menu panel";
  // Order: menu, free character, profile, duel button, character info, fight, price.
  m.PVPActivator();
  // The duel face has the profile and the duel button on and everything else off, the menu panel
  // included.
  EXPECT_EQ(shown(), "0011000");
  m.CareerButton();
  // The career face turns both duel parts off again and shows character info, fight and price; the
  // menu panel and the free character stay off.
  EXPECT_EQ(shown(), "0000111");
}

}  // namespace
