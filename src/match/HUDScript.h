#pragma once
// The fight HUD: the player's portrait, name and health, the last hurt enemy's status, the
// level's name, difficulty and completion, the enemy tally, the oranges collected, the hit
// counter and the callouts. It is passive: the match and the fight call it with values.
// Every widget is a designer reference; an empty list simply updates nothing.
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Random.h"

namespace platform {
class Animator;
class GameObject;
class Image;
struct Sprite;
class Text;
}  // namespace platform

namespace game {

class GamePlayManager;

class HUDScript : public platform::Behaviour {
 public:
  static constexpr const char* kRestartHitValue = "RestartHitValue";
  static constexpr const char* kInformationAnimation = "InformationAnimation";
  static constexpr const char* kHitTrigger = "Hit";
  static constexpr float kHitCountWindow = 0.75f;
  static constexpr float kCalloutDelay = 0.2f;
  static void DescribeFields(platform::Fields<HUDScript>& f);

  platform::Image* _playerImage = nullptr;
  platform::Text* _playerText = nullptr;
  platform::Image* _playerHealthBarImage = nullptr;
  platform::GameObject* _enemyHolder = nullptr;
  platform::Text* _enemyTextName = nullptr;
  platform::Image* _enemyHealthBarImage = nullptr;
  platform::Image* enemyHealthBar = nullptr;
  platform::Image* _enemyPVPHealthBarFill = nullptr;
  platform::GameObject* _currentEnemyStatus = nullptr;  // the enemy whose status is shown
  std::vector<platform::Text*> _levelNamesText;
  std::vector<platform::Text*> _levelTextDiff;
  std::vector<platform::Color> _diffColours;
  std::vector<platform::Text*> _levelProgressInfoText;
  std::vector<platform::Image*> _levelBarImage;
  platform::GameObject* _levelBar = nullptr;
  platform::Text* _collectedCoinCount = nullptr;
  std::vector<platform::Color> _colours;
  // Entry 0 for a target facing +1, entry 1 otherwise.
  std::vector<platform::Text*> HitText;
  std::vector<platform::Animator*> _hitTextAnimation;
  int HitValue = 0;
  std::vector<platform::Text*> TextInfo;
  std::vector<platform::Animator*> TextInfoAnimation;
  int _effectId = 0;
  platform::Text* _enemyCountText = nullptr;
  platform::Image* _barImage = nullptr;
  GamePlayManager* _gamePlayManager = nullptr;

  void Awake() override;
  void Update() override;

  void PlayerImageNameChanger(const std::string& name, const platform::Sprite& portrait);
  void PlayerHealthChange(float maximum, float current);
  void EnemyStatusChanger(float maximum, float current, const std::string& name, platform::GameObject* enemy);
  void LevelNameChanger(int level);
  void LevelStatusChanger(float percent);
  void ChangeCollectedCoin(int count);
  void TextHitEffect(int direction);
  void RestartHitValue();
  void InfoTextEffect(const std::string& text, int direction);
  void InformationAnimation();
  void ClearInformationInText();

 private:
  // Colour and tilt of a popping label, drawn from the palette.
  void Dress(platform::Text& label);

  // The labels' looks draw from their own dice, so a HUD on screen never shifts the fight's.
  platform::RandomGenerator looks_{7};
};

}  // namespace game
