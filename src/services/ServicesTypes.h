#pragma once
// Registers the service components (the analytics gateway) with the component registry.

namespace game {

void RegisterServicesTypes();

}  // namespace game
