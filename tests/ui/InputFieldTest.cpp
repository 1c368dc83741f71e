// Typing into an input field: focus by a press, text up to the limit, editing and the end of an
// edit.
#include "UiFixture.h"
#include "platform/ui/InputField.h"

namespace uitest {
namespace {

// Builds one input field with a label, a placeholder and a limit, and logs what its listeners
// receive. Keys and presses go through the static UiEvents calls, which name no field when text is
// typed, so each test has to give the field focus first.
class InputFieldTest : public UiFixture {
 protected:
  void SetUp() override {
    platform::GameObject* canvas = NewCanvas();
    platform::GameObject* o = Element("Name", canvas, {0.5f, 0.5f}, {0, 0}, {600, 100});
    o->AddComponent<platform::Image>();
    platform::GameObject* label = Element("Text", o, {0.5f, 0.5f}, {0, 0}, {580, 90});
    platform::GameObject* hint = Element("Placeholder", o, {0.5f, 0.5f}, {0, 0}, {580, 90});
    hint->AddComponent<platform::Text>()->text = "Your name";
    field = o->AddComponent<platform::InputField>();
    field->textComponent = label->AddComponent<platform::Text>();
    field->placeholder = hint;
    // Small enough for a test to overrun with two short pieces of text.
    field->characterLimit = 6;
    field->onValueChanged.push_back([this](const std::string& v) { changes.push_back(v); });
    field->onEndEdit.push_back([this](const std::string& v) { ended.push_back(v); });
    // Somewhere else to press: it spans x 150..250, well clear of the field at x 660..1260.
    other = NewButton("Other", canvas, {200, 200}, {100, 100}, nullptr);
  }
  // The world outlives this fixture's members, and tearing it down disables a focused field,
  // which ends its edit: the listeners must not record into vectors that are gone by then.
  void TearDown() override {
    field->onValueChanged.clear();
    field->onEndEdit.clear();
  }
  platform::InputField* field = nullptr;
  platform::Button* other = nullptr;
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingNeedsTheFocusThatAPressGives) {
  // Nothing has been pressed yet, so this text must reach no field.
  platform::UiEvents::TextInput("Ayse");
  EXPECT_EQ(field->text, "");
  EXPECT_FALSE(platform::UiEvents::WantsTextInput());
  platform::UiEvents::Click(field->gameObject());
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(platform::UiEvents::WantsTextInput());
  platform::UiEvents::TextInput("Ay");
  platform::UiEvents::TextInput("şe");
  EXPECT_EQ(field->text, "Ayşe");
  // One notification per piece typed, each carrying the whole text so far and not just the new
  // piece.
  EXPECT_EQ(changes, (std::vector<std::string>{"Ay", "Ayşe"}));
  EXPECT_FALSE(field->placeholder->activeSelf());
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
  platform::UiEvents::Click(field->gameObject());
  platform::UiEvents::TextInput("ğğğğ");
  // Four of the six places are taken, so "ab" fits and "c" is dropped; the piece is not refused as
  // a whole. Counted in UTF-8 bytes, the four letters before it would already be eight.
  platform::UiEvents::TextInput("abc");
  EXPECT_EQ(field->text, "ğğğğab");
  platform::UiEvents::Backspace();
  platform::UiEvents::Backspace();
  // The first two took "b" and "a"; this one must remove both bytes of a "ğ", or broken UTF-8
  // would be left.
  platform::UiEvents::Backspace();
  EXPECT_EQ(field->text, "ğğğ");
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
  platform::UiEvents::Click(field->gameObject());
  platform::UiEvents::TextInput("Mia");
  platform::UiEvents::Submit();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Mia"}));
  platform::UiEvents::Click(field->gameObject());
  platform::UiEvents::Click(other->gameObject());
  EXPECT_FALSE(field->isFocused());
  // The second edit typed nothing, yet its end is reported too.
  EXPECT_EQ(ended.size(), 2u);
  platform::UiEvents::TextInput("x");
  EXPECT_EQ(field->text, "Mia");
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
  field->interactable = false;
  platform::UiEvents::Click(field->gameObject());
  EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, TheLabelShowsTheValueEachFrame) {
  field->SetTextWithoutNotify("Kenji");
  world.Frames(1);
  EXPECT_EQ(field->textComponent->text, "Kenji");
  // Setting the value this way reaches the label without calling the change listeners.
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace uitest
