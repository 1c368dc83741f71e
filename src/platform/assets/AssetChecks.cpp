#include "platform/assets/AssetChecks.h"
#include "platform/assets/Template.h"

#include <map>

#include "platform/assets/Resources.h"

namespace platform {
namespace {
std::map<std::string, AssetChecks::Check>& Checks() {
  static std::map<std::string, AssetChecks::Check> checks;
  return checks;
}

void CheckTemplates(Resources& resources, std::vector<AssetError>& errors) {
  for (const std::string& path : resources.TemplatePaths()) {
    try {
      resources.LoadTemplate(path);
    } catch (const AssetError& e) {
      errors.push_back(e);
    }
  }
}
}  // namespace

void AssetChecks::Register(const std::string& kind, Check check) { Checks()[kind] = std::move(check); }

std::vector<AssetError> AssetChecks::RunAll(Resources& resources) {
  std::vector<AssetError> errors;
  for (auto& [kind, check] : Checks()) {
    try {
      check(resources, errors);
    } catch (const AssetError& e) {
      errors.push_back(e);
    }
  }
  CheckTemplates(resources, errors);
  return errors;
}

}  // namespace platform
