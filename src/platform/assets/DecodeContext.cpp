/*
 * Builds error paths, throws decode failures and runs delayed reference fixups.
 */
#include "platform/assets/DecodeContext.h"

namespace platform {

std::string DecodeContext::Path() const {
  std::string p = base_;
  for (const std::string& part : path_) p += part;
  return p;
}

void DecodeContext::Fail(const std::string& expected) const { throw AssetError(file_, Path(), expected); }

void DecodeContext::RunFixups(Transform& root) {
  // A fixup that throws stops the rest.
  for (Fixup& f : fixups_) f(root);
  fixups_.clear();
}

}  // namespace platform
