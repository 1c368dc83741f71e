#pragma once
// The duel's win panel, shown by the in-match menus after a won duel.
#include "match/DuelResultPanel.h"
#include "platform/assets/CodecFwd.h"

namespace game {

class PVPWinPanel : public DuelResultPanel {
 public:
  static void DescribeFields(platform::Fields<PVPWinPanel>& f);
};

}  // namespace game
