#pragma once
// Fills the game-over panel: how far the level got and the revive-for-oranges offer, which
// is greyed out while the balance cannot pay for it.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class GameOverScript : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<GameOverScript>& f);

  platform::Text* _completedLevelPercent = nullptr;
  platform::Button* _reviewForCoins = nullptr;
  platform::Text* _reviewForCoinCountText = nullptr;

  // `collectedOranges` is not shown; after a revive the button keeps its first state.
  void FillValues(float percent, int collectedOranges, int totalOranges, bool secondChanceUsed,
                  int reviveForOrangeCount);
};

}  // namespace game
