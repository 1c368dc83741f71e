#pragma once
// Registers the service components (ads, analytics and its counter) with the component registry.

namespace game {

void RegisterServicesTypes();

}  // namespace game
