/*
 * Ties the four widgets of an upgrade record to their field names, each declared as Required; it
 * has no behaviour.
 */
#include "meta/UpgradeUI.h"
#include "platform/assets/Fields.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void UpgradeUI::DescribeFields(platform::Fields<UpgradeUI>& f) {
  f.Required("Value", &UpgradeUI::Value)
      .Required("Price", &UpgradeUI::Price)
      .Required("Bar", &UpgradeUI::Bar)
      .Required("Btn", &UpgradeUI::Btn);
}

}  // namespace game
