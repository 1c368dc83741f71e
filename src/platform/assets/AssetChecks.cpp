/*
 * Runs the registered checks, then loads each template path, gathering AssetErrors in one list so
 * that one bad asset does not hide the others.
 */
#include "platform/assets/AssetChecks.h"
#include "platform/assets/Template.h"

#include <filesystem>
#include <map>

#include "platform/assets/Resources.h"

namespace platform {
namespace {
// A function-local static is built on first use, so Register works even during static
// initialization of other source files.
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

// Registering the same kind again replaces the earlier check.
void AssetChecks::Register(const std::string& kind, Check check) { Checks()[kind] = std::move(check); }

std::vector<AssetError> AssetChecks::RunAll(Resources& resources) {
  std::vector<AssetError> errors;
  // Every check finds nothing to check in a folder that is not there.
  std::error_code ec;
  if (!std::filesystem::is_directory(resources.root(), ec)) {
    errors.emplace_back(resources.root().string(), "$", "an assets folder (there is no folder of this name)");
    return errors;
  }
  for (auto& [kind, check] : Checks()) {
    try {
      check(resources, errors);
    } catch (const AssetError& e) {
      // A throw ends only this check; errors it had already added stay in the list.
      errors.push_back(e);
    }
  }
  CheckTemplates(resources, errors);
  return errors;
}

}  // namespace platform
