#pragma once
// The fight HUD's logic: the player's and the last hurt enemy's health, the hit counter,
// the callouts and the level completion. The widgets arrive with the UI layer; until then
// the HUD keeps the values it would show (texts and bar fills) in plain fields.
#include <array>
#include <string>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

class HUDScript : public platform::Behaviour {
 public:
  static constexpr const char* kRestartHitValue = "RestartHitValue";
  static void DescribeFields(platform::Fields<HUDScript>&) {}

  // What the bars and labels show.
  float _playerHealthFill = 1.0f;
  float _enemyHealthFill = 1.0f;
  std::string _enemyName;
  platform::GameObject* _currentEnemyStatus = nullptr;
  int HitValue = 0;
  int _effectId = 0;  // label used by the latest hit counter or callout: 0 for +1, 1 for -1
  std::array<std::string, 2> HitText;
  std::array<std::string, 2> TextInfo;
  std::string _levelProgressInfoText;
  float _levelBarFill = 0.0f;
  int _collectedCoin = 0;  // the oranges collected in this match, by the orange icon

  void PlayerHealthChange(float maximum, float current);
  void EnemyStatusChanger(float maximum, float current, const std::string& name, platform::GameObject* enemy);
  void LevelStatusChanger(float percent);
  void TextHitEffect(int direction);
  void RestartHitValue();
  void InfoTextEffect(const std::string& text, int direction);
  void ChangeCollectedCoin(int value) { _collectedCoin = value; }
};

}  // namespace game
