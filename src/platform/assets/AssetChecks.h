#pragma once
// Whole-folder validation of designer data, as `check-assets` runs it: every template, and
// every other asset kind a module registers a check for. Each check reports its errors and
// goes on, so one run lists every bad file.
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/AssetError.h"

namespace platform {

class Resources;

class AssetChecks {
 public:
  using Check = std::function<void(Resources&, std::vector<AssetError>&)>;
  static void Register(const std::string& kind, Check check);
  static std::vector<AssetError> RunAll(Resources& resources);
};

}  // namespace platform
