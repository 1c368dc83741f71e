#pragma once
// Shows the boss health bar once the current wave's bosses are in the fight; it stays up for
// the rest of the level.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

class GamePlayManager;

class BossChecker : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<BossChecker>& f);

  platform::GameObject* _bossHealthBar = nullptr;
  GamePlayManager* _gamePlayManager = nullptr;  // found at the first frame

  void Start() override;
  void Update() override;
};

}  // namespace game
