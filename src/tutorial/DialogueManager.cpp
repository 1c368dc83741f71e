#include "tutorial/DialogueManager.h"
#include "platform/assets/Fields.h"

#include "meta/MatchInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace game {

void DialogueManager::DescribeFields(platform::Fields<DialogueManager>& f) {
  f.Field("startButtonAnimator", &DialogueManager::startButtonAnimator)
      .Field("_dialogueEnded", &DialogueManager::_dialogueEnded)
      .Field("images", &DialogueManager::images);
}

void DialogueManager::Start() {
  boxAnimator = GetComponent<platform::Animator>();
  sentences.clear();
  gamePlayManager = platform::Objects::FindObjectOfType<MatchInfo>();
}

void DialogueManager::EndDialogue() {
  if (boxAnimator) boxAnimator->SetBool(animBoolName, false);
  _dialogueEnded = true;
}

void DialogueManager::ImageDeactivator() {
  for (platform::GameObject* image : images) {
    if (image) image->SetActive(false);
  }
}

}  // namespace game
