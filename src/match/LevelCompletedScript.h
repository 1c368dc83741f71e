#pragma once
// Fills the level-completed panel (the oranges collected and the advert bonus) and records
// the next level as unlocked on the stored difficulty.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace game {

class LevelCompletedScript : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<LevelCompletedScript>& f);

  platform::Text* _collectedNumCoinText = nullptr;
  platform::Text* _videoCoinBonusText = nullptr;
  platform::Text* _doubleCoinText = nullptr;
  platform::GameObject* _comingSoonObject = nullptr;
  platform::GameObject* _nextLevelButton = nullptr;
  platform::Button* _doubleCoinButton = nullptr;

  // A bonus other than 0 greys out the double button: the bonus is paid once.
  void ValueFiller(int collectedOranges, int videoBonusOranges, int totalOranges);
  void CheckNextLevelAvailability(int currentLevel);
};

}  // namespace game
