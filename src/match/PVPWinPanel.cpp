/*
 * Ties the win panel's designer fields to the members inherited from DuelResultPanel; the class
 * adds nothing else.
 */
#include "match/PVPWinPanel.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

void PVPWinPanel::DescribeFields(platform::Fields<PVPWinPanel>& f) {
  f.Field("randomIcon", &PVPWinPanel::randomIcon)
      .Field("randomFlag", &PVPWinPanel::randomFlag)
      .Field("nameTxt", &PVPWinPanel::nameTxt);
}

}  // namespace game
