#pragma once
// The dialogue panel shown before a level's first fight. The enemies freeze until it reports
// `_dialogueEnded`, and on the levels without an opening dialogue they end it at once.
//
// This holds the panel's state and its closing; the lines, portraits and typing are added
// with the panel's own widgets.
#include <deque>
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace game {

class MatchInfo;

class DialogueManager : public platform::Behaviour {
 public:
  static constexpr const char* animBoolName = "startOpen";
  static void DescribeFields(platform::Fields<DialogueManager>& f);

  // Taken from this object at the first-frame hook; null before it (an enemy may end the
  // dialogue in its own first-frame hook, which can come first).
  platform::Animator* boxAnimator = nullptr;
  platform::Animator* startButtonAnimator = nullptr;  // designer-set
  std::deque<std::string> sentences;
  bool _dialogueEnded = false;
  MatchInfo* gamePlayManager = nullptr;       // found at the first-frame hook
  std::vector<platform::GameObject*> images;  // portraits: levels 1..5 and above 5

  void Start() override;

  // Closes the box and reports the dialogue as ended.
  void EndDialogue();
  void ImageDeactivator();
};

}  // namespace game
