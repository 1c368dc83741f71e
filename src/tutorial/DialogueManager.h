#pragma once
// The dialogue panel shown before a level's first fight: a box that slides in with the
// speaker's name and portrait and types the level's lines one character a frame. The player
// steps through them (the continue button, or Z / Enter / the gamepad's A) or skips the rest;
// after the last line the box closes and the dialogue counts as ended. The enemies freeze
// until it reports `_dialogueEnded`, and on the levels without an opening dialogue they end
// it at once.
#include <deque>
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace platform {
class Animator;
class GameObject;
class Text;
}  // namespace platform

namespace game {

class MatchInfo;
struct Dialogue;

class DialogueManager : public platform::Behaviour {
 public:
  static constexpr const char* animBoolName = "startOpen";
  static constexpr int kPortraits = 6;
  static void DescribeFields(platform::Fields<DialogueManager>& f);
  void ValidateFields(platform::DecodeContext& ctx) const;

  platform::Text* dialogueText = nullptr;  // designer-set
  platform::Text* nameText = nullptr;      // designer-set
  // Taken from this object at the first-frame hook; null before it (an enemy may end the
  // dialogue in its own first-frame hook, which can come first).
  platform::Animator* boxAnimator = nullptr;
  platform::Animator* startButtonAnimator = nullptr;  // designer-set
  std::deque<std::string> sentences;
  bool _dialogueEnded = false;
  MatchInfo* gamePlayManager = nullptr;  // found at the first-frame hook
  // Portraits: levels 1..5 and above 5. A portrait whose children are named after speakers
  // shows the face of the one speaking (else its first child).
  std::vector<platform::GameObject*> images;

  void Start() override;

  void StartDialogue(const Dialogue& dialogue);
  // The next line, or the end after the last one; also the continue button.
  void DisplayNextSentence();
  // Closes the box and reports the dialogue as ended.
  void EndDialogue();
  // Ends the dialogue at once, whatever lines are left (the skip control).
  void Skip();
  void ImageDeactivator();

  // Empties the line and types it one character a frame (a UTF-8 sequence counts as one).
  platform::Routine TypeSentence(std::string sentence);

  // The box is open: started and not yet ended.
  bool IsOpen() const { return open_; }
  // A line is still being typed.
  bool IsTyping() const { return typing_; }
  // Index of the line shown, -1 before the first.
  int lineIndex() const { return lineIndex_; }

 private:
  int CurrentLevel() const;
  void ShowPortrait(int slot, const std::string& speaker);
  void TraceLine(const char* what) const;

  std::string speaker_;
  int lineIndex_ = -1;
  bool open_ = false;
  bool typing_ = false;
};

}  // namespace game
