#pragma once
// A level design's opening dialogue. The enemies look for one at their creation: a level
// without it has no dialogue, and its fight starts at once.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "tutorial/Dialogue.h"

namespace game {

class DialogueTrigger : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<DialogueTrigger>& f);

  Dialogue _dialogue;

  // Opens the scene's dialogue panel on this dialogue; nothing happens in a scene without one.
  void TriggerDialogue();
};

}  // namespace game
