#pragma once
// A one-line text entry. A press focuses it (the window then turns on the platform's text
// input); typed text is appended up to characterLimit characters (0: no limit); Backspace
// removes the last character; Enter, or a press elsewhere, ends the edit. Its Text child shows
// the value (with a caret while focused), its placeholder shows while the value is empty.
//
// Template fields: "interactable", "text", "characterLimit", "textComponent" (path of the Text
// object), "placeholder" (path of the placeholder object).
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;

class InputField : public Selectable {
 public:
  static void DescribeFields(Fields<InputField>& f);

  std::string text;
  int characterLimit = 0;
  Text* textComponent = nullptr;
  GameObject* placeholder = nullptr;
  std::vector<std::function<void(const std::string&)>> onValueChanged;
  std::vector<std::function<void(const std::string&)>> onEndEdit;

  bool isFocused() const { return focused_; }
  // Replaces the value (no change handlers, as when code sets it).
  void SetTextWithoutNotify(const std::string& value);

  // Called by the UI system for the focused field.
  void Append(const std::string& utf8);
  void Backspace();
  void Focus();
  void EndEdit();

  void OnPointerUp(const PointerEvent& e, bool over) override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
  void Changed();
  bool focused_ = false;
};

}  // namespace platform
