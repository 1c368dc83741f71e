/*
 * Replaces a label's text, then tells its owner, so the new text is already readable.
 */
#include "platform/core/ObjectLabel.h"

#include "platform/core/GameObject.h"

namespace platform {

ObjectLabel& ObjectLabel::Set(std::string value) {
  static_cast<std::string&>(*this) = std::move(value);
  if (owner_) owner_->Relabelled();
  return *this;
}

}  // namespace platform
