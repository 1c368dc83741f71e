#include "tutorial/TutorialTypes.h"

#include "platform/assets/FactoryRegistry.h"
#include "tutorial/DialogueManager.h"

namespace game {

void RegisterTutorialTypes() { OA_REGISTER(platform::ComponentRegistry, DialogueManager); }

}  // namespace game
