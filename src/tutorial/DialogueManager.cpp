/*
 * Runs the dialogue panel as a queue of lines. StartDialogue opens the box, picks the portrait and
 * fills the queue for the current level. DisplayNextSentence then takes one line at a time and
 * hands it to the TypeSentence coroutine, and once the queue is empty it calls EndDialogue
 * instead. Skip reaches the same end by emptying the queue first. The open_ and typing_ flags
 * record whether the box is up and whether a coroutine still has text to add.
 */
#include "tutorial/DialogueManager.h"

#include <algorithm>

#include "meta/GlobalVariables.h"
#include "meta/MatchInfo.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/assets/DecodeContext.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "tutorial/Dialogue.h"

namespace game {

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(unsigned char lead) {
  // The tests run from the highest threshold down, so 0xE2 gives 3 and 0xC3 gives 2. A stray
  // continuation byte such as 0x85 falls through to 1, so the typing loop still moves on over
  // malformed text.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void DialogueManager::DescribeFields(platform::Fields<DialogueManager>& f) {
  f.Field("dialogueText", &DialogueManager::dialogueText)
      .Field("nameText", &DialogueManager::nameText)
      .Field("startButtonAnimator", &DialogueManager::startButtonAnimator)
      .Field("_dialogueEnded", &DialogueManager::_dialogueEnded)
      .Field("images", &DialogueManager::images)
      .Message("DisplayNextSentence", &DialogueManager::DisplayNextSentence)
      .Message("Skip", &DialogueManager::Skip);
}

void DialogueManager::ValidateFields(platform::DecodeContext& ctx) const {
  // An empty list is accepted as a panel without portraits, because ShowPortrait ignores a slot
  // outside the list.
  if (images.empty() || images.size() == kPortraits) return;
  platform::PathScope scope(ctx, "images");
  ctx.Fail("six portraits (levels 1 to 5 and above 5), found " + std::to_string(images.size()));
}

void DialogueManager::Start() {
  boxAnimator = GetComponent<platform::Animator>();
  sentences.clear();
  gamePlayManager = platform::Objects::FindObjectOfType<MatchInfo>();
}

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
  if (boxAnimator) boxAnimator->SetBool(animBoolName, true);
  if (startButtonAnimator) startButtonAnimator->SetBool(animBoolName, false);
  speaker_ = dialogue.name;
  if (nameText) nameText->text = dialogue.name;
  sentences.clear();
  // DisplayNextSentence raises the index before it traces, so the first line is reported as 0.
  lineIndex_ = -1;
  // Must be set before DisplayNextSentence below: a level without lines goes straight to
  // EndDialogue, which traces the end only for an open box.
  open_ = true;
  const int level = CurrentLevel();
  ImageDeactivator();
  ShowPortrait(Dialogue::PortraitFor(level), dialogue.name);
  for (const std::string& line : dialogue.SentencesFor(level)) sentences.push_back(line);
  if (level == 1) platform::Log::Info("true");
  DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
  if (sentences.empty()) {
    EndDialogue();
    return;
  }
  std::string sentence = std::move(sentences.front());
  sentences.pop_front();
  ++lineIndex_;
  TraceLine(trace::dialogue::kLine);
  // A line still being typed is abandoned, not completed. Without this, two coroutines would
  // append to the same text.
  StopAllCoroutines();
  StartCoroutine(TypeSentence(std::move(sentence)));
}

platform::Routine DialogueManager::TypeSentence(std::string sentence) {
  typing_ = true;
  if (dialogueText) dialogueText->text.clear();
  for (size_t at = 0; at < sentence.size();) {
    // The cap keeps a sequence cut off at the end of the string within bounds. The three bytes of
    // "é!" go out as 2 and then 1.
    const size_t length = std::min(SequenceLength(static_cast<unsigned char>(sentence[at])), sentence.size() - at);
    if (dialogueText) dialogueText->text.append(sentence, at, length);
    at += length;
    // No frame is spent after the last character, so typing_ drops in the same frame that
    // completes the text.
    if (at < sentence.size()) co_await platform::NextFrame();
  }
  typing_ = false;
}

void DialogueManager::EndDialogue() {
  if (boxAnimator) boxAnimator->SetBool(animBoolName, false);
  // The enemies end it again on every frame after the end; only the first time counts.
  if (!_dialogueEnded && open_) TraceLine(trace::dialogue::kEnd);
  _dialogueEnded = true;
  open_ = false;
  // Nothing is left to type in a closed box.
  if (typing_) StopAllCoroutines();
  typing_ = false;
}

void DialogueManager::Skip() {
  // EndDialogue has no such guard: it marks the dialogue as ended even if the box never opened.
  if (!open_) return;
  TraceLine(trace::dialogue::kSkip);
  sentences.clear();
  EndDialogue();
}

void DialogueManager::ImageDeactivator() {
  for (platform::GameObject* image : images) {
    if (image) image->SetActive(false);
  }
}

void DialogueManager::ShowPortrait(int slot, const std::string& speaker) {
  if (slot < 0 || static_cast<size_t>(slot) >= images.size() || !images[static_cast<size_t>(slot)]) return;
  platform::GameObject* portrait = images[static_cast<size_t>(slot)];
  portrait->SetActive(true);
  const auto& faces = portrait->transform()->children();
  const auto named = std::find_if(faces.begin(), faces.end(),
                                  [&](platform::Transform* face) { return face->gameObject()->name == speaker; });
  for (platform::Transform* face : faces) {
    // One child at most is switched on. If two share the speaker's name, the first wins, and
    // without children the loop never reaches front().
    const bool shown = named == faces.end() ? face == faces.front() : face == *named;
    face->gameObject()->SetActive(shown);
  }
}

int DialogueManager::CurrentLevel() const {
  if (gamePlayManager) return gamePlayManager->CurrentLevel();
  return GlobalVariables::_level == 0 ? 1 : GlobalVariables::_level;
}

void DialogueManager::TraceLine(const char* what) const {
  platform::Trace::Emit(
      trace::kDialogue,
      {{trace::field::kIndex, lineIndex_}, {trace::field::kSpeaker, speaker_}, {trace::field::kWhat, what}});
}

}  // namespace game
