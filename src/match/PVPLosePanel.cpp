/*
 * Ties the lose panel's designer fields to members that it inherits from DuelResultPanel, adding
 * no behaviour of its own.
 */
#include "match/PVPLosePanel.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

void PVPLosePanel::DescribeFields(platform::Fields<PVPLosePanel>& f) {
  f.Field("randomIcon", &PVPLosePanel::randomIcon)
      .Field("randomFlag", &PVPLosePanel::randomFlag)
      .Field("nameTxt", &PVPLosePanel::nameTxt);
}

}  // namespace game
