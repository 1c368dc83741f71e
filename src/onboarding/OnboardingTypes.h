#pragma once
// Registers the onboarding lessons' components with the component registry.

namespace game {

void RegisterOnboardingTypes();

}  // namespace game
