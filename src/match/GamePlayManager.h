#pragma once
// The match manager: the hub of the level scene. Fighters, pickups, weapons, menus and the
// HUD keep a reference to it, read its bounds and lists and report deaths to it. This holds
// the fields and operations the fight already uses; the level set-up, waves, pickups and
// menus join it with the match flow.
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Transform;
}

namespace game {

class CamFollow;
class CamShake;
class CamSlowMotionDelay;
class EnemyControl;
class GiveMeTheMusic;
class HUDScript;
class LevelDesignScript;
class MakeNoise;
class PlayerControl;
class PowerUpScript;
class Weapons;

class GamePlayManager : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<GamePlayManager>& f);
  // Fighters are clamped into [_up, _down] and enemies into [_left + 1, _right - 1].
  void ValidateFields(platform::DecodeContext& ctx) const {
    if (_up > _down) {
      platform::PathScope scope(ctx, "_down");
      ctx.Fail("a bound not below _up");
    }
    if (_right - _left < 2.0f) {
      platform::PathScope scope(ctx, "_right");
      ctx.Fail("a bound at least 2 beyond _left");
    }
  }

  int _currentLevel = 0;
  PlayerControl* _playerControl = nullptr;
  std::vector<EnemyControl*> _activeEnemies;
  std::vector<Weapons*> _allWeapons;
  std::vector<Weapons*> _availableWeapons;  // weapons lying free to be picked up
  bool _gameOver = false;
  float _levelCompletePercent = 0.0f;
  int _allEnemieCount = 0;
  int _currentEnemieCount = 0;
  int _enemiesCountForBar = 0;

  LevelDesignScript* _levelDesignScript = nullptr;
  HUDScript* _hUDScript = nullptr;
  PowerUpScript* _powerUpScript = nullptr;
  CamFollow* _camFollow = nullptr;
  CamShake* _camShake = nullptr;
  CamSlowMotionDelay* _camSlowMotionDelay = nullptr;
  GiveMeTheMusic* _giveMeTheMusic = nullptr;
  MakeNoise* _makeNoise = nullptr;

  // Arena bounds: x (depth) in [_up, _down], z (left/right) in [_left, _right].
  float _up = -2.0f;
  float _down = 2.0f;
  float _left = -10.0f;
  float _right = 10.0f;
  bool _bossInTheScene = false;
  bool _clampCharacterPositions = false;  // fighters and pickups are held inside the bounds
  std::vector<platform::Transform*> _bananaTransform;

  // Finds its partners in the scene (HUD, power-up bar, camera parts, level design) and
  // the sound and music players on its own object.
  void Awake() override;

  // The player's death: the match stops.
  void PlayerDie();
  // An enemy's death: counted, shown on the HUD and taken out of the fight.
  void EnemyDie(EnemyControl* enemyControl);
};

}  // namespace game
