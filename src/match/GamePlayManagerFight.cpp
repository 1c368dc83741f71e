// The match as the fighters' stage: the bounds and lists they ask for, and the partners that
// answer what they tell (sounds and music, the camera, the HUD, the power-up bar, deaths).
// A new reaction to the fight subscribes here; the fight code does not change.
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "camera/CamFollow.h"
#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "camera/Flicker.h"
#include "fighter/CharacterControl.h"
#include "fighter/FighterController.h"
#include "match/GamePlayManager.h"
#include "match/HUDScript.h"
#include "match/LevelDesignScript.h"
#include "match/PowerUpScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace game {

namespace {

// While the fighter powers up, these two are written to the camera's _distanceToTargetT and
// _heightOffsetT. CameraBack later overwrites them with the camera's own values, so nothing here
// has to be remembered.
constexpr float kPowerUpCameraDistance = 14.0f;
constexpr float kPowerUpCameraHeight = 3.0f;

}  // namespace

bool GamePlayManager::SpecialBossScene() const { return specialBossScene(); }

platform::Transform* GamePlayManager::StageTransform() { return transform(); }

// The handlers reach their partners through this manager, so they must not run once it is gone.
// Members are read when an event arrives, not when it is subscribed, so a partner assigned later
// is still found.
void GamePlayManager::ListenToFight() {
  ListenForSound();
  ListenForCamera();
  ListenForHud();
  ListenForPowerUpBar();
  ListenForDeaths();
  ListenForScreenEffects();
}

void GamePlayManager::ListenForSound() {
  fightEvents_.Subscribe<SoundRequested>([this](const SoundRequested& e) {
    // The match's sound player, else the scene's, if any.
    MakeNoise* noise = _makeNoise ? _makeNoise : platform::Objects::FindObjectOfType<MakeNoise>();
    if (noise) noise->PlaySFX(e.name, e.pitch);
  });
  // Music has no fallback search as sounds do: without the match's own player the request is
  // dropped.
  fightEvents_.Subscribe<MusicRequested>([this](const MusicRequested& e) {
    if (_giveMeTheMusic) _giveMeTheMusic->PlayMusic(e.name);
  });
  // Picks the track again once the power-up is over, because SetWave and BossMusic leave the music
  // alone while the player is powered up. After game over the current track stays.
  fightEvents_.Subscribe<PowerUpEnded>([this](const PowerUpEnded&) {
    if (_gameOver || !_giveMeTheMusic) return;
    const bool specialBoss = _levelDesignScript && _levelDesignScript->_specialBossScene;
    _giveMeTheMusic->PlayMusic(specialBoss ? "SPBoss" : _bossInTheScene ? "Boss" : "Game");
  });
}

void GamePlayManager::ListenForCamera() {
  fightEvents_.Subscribe<CameraShakeRequested>([this](const CameraShakeRequested& e) {
    if (_camShake) _camShake->Shake(e.strength);
  });
  fightEvents_.Subscribe<SlowMotionRequested>([this](const SlowMotionRequested& e) {
    if (_camSlowMotionDelay) _camSlowMotionDelay->StartSlowMotionDelay(e.duration);
  });
  // The flicker runs the coroutine on itself, so the manager takes no part and is not captured.
  // Objects without a Flicker ignore the request.
  fightEvents_.Subscribe<BlinkRequested>([](const BlinkRequested& e) {
    if (Flicker* flicker = e.object.GetComponent<Flicker>()) {
      flicker->StartCoroutine(flicker->FlickerCoroutine(e.delay));
    }
  });
  fightEvents_.Subscribe<PoweringUpStarted>([this](const PoweringUpStarted&) {
    if (!_camFollow) return;
    _camFollow->_distanceToTargetT = kPowerUpCameraDistance;
    _camFollow->_heightOffsetT = kPowerUpCameraHeight;
  });
  fightEvents_.Subscribe<CameraCloseInRequested>([this](const CameraCloseInRequested& e) {
    if (!_camFollow) return;
    _camFollow->_distanceToTargetT = e.distance;
    _camFollow->_heightOffsetT = e.height;
  });
  fightEvents_.Subscribe<CameraCloseInEnded>([this](const CameraCloseInEnded&) { CameraBack(); });
  fightEvents_.Subscribe<PoweringUpEnded>([this](const PoweringUpEnded&) { CameraBack(); });
}

// Both the power-up shot and the close-in end here. With a boss in the scene the camera returns to
// the boss pair of distance and height, otherwise to the normal pair, so a shot begun before the
// boss came still ends on the right framing.
void GamePlayManager::CameraBack() {
  if (!_camFollow) return;
  CamFollow& cam = *_camFollow;
  cam._distanceToTargetT = _bossInTheScene ? cam._distanceToTargetB : cam._distanceToTarget;
  cam._heightOffsetT = _bossInTheScene ? cam._heightOffsetB : cam._heightOffset;
}

void GamePlayManager::ListenForHud() {
  fightEvents_.Subscribe<HealthChanged>([this](const HealthChanged& e) {
    if (!_hUDScript) return;
    CharacterControl& fighter = e.fighter;
    // A fighter that is neither player nor enemy changes no bar.
    if (fighter.IsPlayer()) {
      _hUDScript->PlayerHealthChange(fighter._maximumHealth, fighter._currentHealth);
    } else if (fighter.IsEnemy()) {
      _hUDScript->EnemyStatusChanger(fighter._maximumHealth, fighter._currentHealth, fighter._controller->DisplayName(),
                                     fighter.gameObject());
    }
  });
  fightEvents_.Subscribe<HitTextRequested>([this](const HitTextRequested& e) {
    if (_hUDScript) _hUDScript->TextHitEffect(e.direction);
  });
  fightEvents_.Subscribe<InfoTextRequested>([this](const InfoTextRequested& e) {
    if (_hUDScript) _hUDScript->InfoTextEffect(e.text, e.direction);
  });
}

void GamePlayManager::ListenForPowerUpBar() {
  // The match's bar, else the scene's.
  auto bar = [this] { return _powerUpScript ? _powerUpScript : platform::Objects::FindObjectOfType<PowerUpScript>(); };
  // The bar takes signed changes: a loss of 5 arrives as -5, a gain of 5 as 5. The bar lambda is
  // copied into the handlers, so it outlives this function and searches afresh at each event.
  fightEvents_.Subscribe<PowerUpBarLost>([bar](const PowerUpBarLost& e) {
    if (PowerUpScript* b = bar()) b->SetPowerUpBarValue(-e.amount);
  });
  fightEvents_.Subscribe<PowerUpBarGained>([this, bar](const PowerUpBarGained& e) {
    PowerUpScript* b = bar();
    const FighterController* player = PlayerController();
    // Without a registered player controller, the first one in the scene that says it is the
    // player is used. It is needed only to learn whether the player is powered up.
    if (!player) {
      for (const FighterController* c : platform::Objects::FindObjectsOfType<FighterController>()) {
        if (c->IsPlayer()) {
          player = c;
          break;
        }
      }
    }
    // Gains are thrown away while the player is powered up. If no player was found, the gain still
    // counts.
    if (b && !(player && player->IsPoweredUp())) b->SetPowerUpBarValue(e.amount);
  });
  fightEvents_.Subscribe<PowerUpAnnounced>([this](const PowerUpAnnounced&) {
    // Uses the match's own bar only, without the scene search the two handlers above make.
    if (_powerUpScript && _powerUpScript->_powerUpInfoText) _powerUpScript->_powerUpInfoText->SetActive(true);
  });
}

void GamePlayManager::ListenForDeaths() {
  fightEvents_.Subscribe<FighterDied>([this](const FighterDied& e) {
    // Whoever is not the player counts as an enemy here, and that death is what moves the wave on.
    if (e.fighter.IsPlayer()) {
      PlayerDie();
    } else {
      EnemyDie(e.fighter._controller);
    }
  });
}

}  // namespace game
