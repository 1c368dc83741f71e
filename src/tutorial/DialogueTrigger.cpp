/*
 * Connects a stored dialogue to the panel: TriggerDialogue, also exposed as a message, looks the
 * panel up on each call and so keeps no pointer to it.
 */
#include "tutorial/DialogueTrigger.h"

#include "platform/assets/Fields.h"
#include "platform/core/Objects.h"
#include "tutorial/DialogueManager.h"

namespace game {

void DialogueTrigger::DescribeFields(platform::Fields<DialogueTrigger>& f) {
  f.Required("_dialogue", &DialogueTrigger::_dialogue).Message("TriggerDialogue", &DialogueTrigger::TriggerDialogue);
}

void DialogueTrigger::TriggerDialogue() {
  if (DialogueManager* panel = platform::Objects::FindObjectOfType<DialogueManager>()) panel->StartDialogue(_dialogue);
}

}  // namespace game
