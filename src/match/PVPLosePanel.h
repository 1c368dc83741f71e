#pragma once
// The duel's lose panel, shown by the in-match menus after a lost duel.
#include "match/DuelResultPanel.h"
#include "platform/assets/CodecFwd.h"

namespace game {

class PVPLosePanel : public DuelResultPanel {
 public:
  static void DescribeFields(platform::Fields<PVPLosePanel>& f);
};

}  // namespace game
