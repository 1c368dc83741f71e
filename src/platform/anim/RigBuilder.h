#pragma once
// Builds a rig's bones under its object when the object is created, so that a template can
// give a model its skeleton by data: {"type": "RigBuilder", "fields": {"rig": "anim/rig/Humanoid"}}.
// The bones exist from the creation hooks on (not while the template is being decoded, so
// template object references cannot point into them; find them by name instead).
#include <string>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"

namespace platform {

class RigBuilder : public Component {
 public:
  static void DescribeFields(Fields<RigBuilder>& f);
  std::string rig;  // "anim/rig/Humanoid"

  void Awake() override;
};

}  // namespace platform
