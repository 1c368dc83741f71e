#pragma once
// Registers the meta components (the stopwatches, the upgrade panel's records) with the
// component registry.

namespace game {

void RegisterMetaTypes();

}  // namespace game
