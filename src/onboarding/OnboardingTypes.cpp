/*
 * Adds the tutorial component and the arrow hint component to the component registry in one call.
 */
#include "onboarding/OnboardingTypes.h"

#include "onboarding/ButtonHint.h"
#include "onboarding/Onbording.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterOnboardingTypes() {
  OA_REGISTER(platform::ComponentRegistry, Onbording);
  OA_REGISTER(platform::ComponentRegistry, ButtonHint);
}

}  // namespace game
