/*
 * Puts the tutorial's component types into the component registry in one call, which must run
 * before anything looks them up there.
 */
#include "tutorial/TutorialTypes.h"

#include "platform/assets/FactoryRegistry.h"
#include "tutorial/DialogueControls.h"
#include "tutorial/DialogueManager.h"
#include "tutorial/DialogueTrigger.h"

namespace game {

void RegisterTutorialTypes() {
  OA_REGISTER(platform::ComponentRegistry, DialogueManager);
  OA_REGISTER(platform::ComponentRegistry, DialogueTrigger);
  OA_REGISTER(platform::ComponentRegistry, DialogueControls);
}

}  // namespace game
