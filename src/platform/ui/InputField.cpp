/*
 * Edits a UTF-8 string held in text and mirrors it into the linked text and placeholder objects.
 * Append and Backspace change the value and go through Changed, which redraws before telling the
 * handlers; SetTextWithoutNotify only redraws. Focus and EndEdit keep focused_ and the UI system's
 * focus in step.
 */
#include "platform/ui/InputField.h"
#include "platform/assets/Fields.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void InputField::DescribeFields(Fields<InputField>& f) {
  f.Field("interactable", &InputField::interactable)
      .Field("text", &InputField::text)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text = value;
  Refresh();
}

void InputField::Append(const std::string& utf8) {
  if (!IsInteractable()) return;
  // Whole characters only, up to the limit.
  size_t count = Font::Decode(text).size();
  size_t bytes = 0;
  while (bytes < utf8.size() && (characterLimit <= 0 || count < static_cast<size_t>(characterLimit))) {
    const auto c = static_cast<unsigned char>(utf8[bytes]);
    // The lead byte gives the character's length. With a limit of 5 and "abcd" held, "éx" adds the
    // two bytes of é and drops x.
    bytes += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    ++count;
  }
  bytes = std::min(bytes, utf8.size());
  if (bytes == 0) return;
  text += utf8.substr(0, bytes);
  Changed();
}

void InputField::Backspace() {
  if (!IsInteractable() || text.empty()) return;
  // Steps back over continuation bytes to the lead byte: "aé" is 3 bytes, so cut goes from 2 to 1
  // and "a" remains.
  size_t cut = text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.erase(cut);
  Changed();
}

void InputField::Focus() {
  if (focused_) return;
  focused_ = true;
  scene()->System<UiSystem>().SetFocus(this);
  Refresh();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before any handler runs, so a nested EndEdit returns at once.
  focused_ = false;
  if (auto* ui = scene()->FindSystem<UiSystem>()) ui->ClearFocus(this);
  Refresh();
  // Iterates over a copy, so a handler may add or remove handlers.
  const auto handlers = onEndEdit;
  for (const auto& h : handlers) h(text);
}

void InputField::OnPointerUp(const PointerEvent&, bool over) {
  if (over && IsInteractable()) Focus();
}

void InputField::Update() { Refresh(); }

void InputField::OnDisable() {
  EndEdit();
  Selectable::OnDisable();
}

void InputField::Changed() {
  Refresh();
  const auto handlers = onValueChanged;
  for (const auto& h : handlers) h(text);
}

void InputField::Refresh() {
  // The caret blinks twice a second in real time (it blinks while the game is paused too).
  const bool caret = focused_ && std::fmod(Time::realtimeSinceStartup(), 1.0f) < 0.5f;
  if (textComponent) textComponent->text = text + (caret ? "|" : "");
  if (placeholder) placeholder->SetActive(text.empty() && !focused_);
}

}  // namespace platform
