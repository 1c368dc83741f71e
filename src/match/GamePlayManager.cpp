/*
 * Builds a level from its design and holds what the match's objects share: the player, the
 * enemies, the counts and the bounds of the playable strip. Awake finds the partners and, when
 * `_playsLevel` is set, creates the level in order: design, street, player, camera, enemies. Start
 * then sets the first wave, and Update follows the camera's view and the player's walk to the next
 * wave. Without `_playsLevel` no level is built, but fighters can still be set up through
 * SetUpPlayer and SetUpEnemy, player first.
 */
#include "match/GamePlayManager.h"
#include "platform/assets/Fields.h"

#include <algorithm>

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "camera/CamFollow.h"
#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/FighterSetUpError.h"
#include "match/GameOverScript.h"
#include "match/GamePlayMenu.h"
#include "match/HUDScript.h"
#include "match/HandPointer.h"
#include "match/LevelCompletedScript.h"
#include "match/LevelDesignScript.h"
#include "match/PowerUpScript.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "platform/assets/DecodeContext.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/PlayerControl.h"
#include "services/GameAnalytics.h"

namespace game {

using platform::GameObject;
using platform::Objects;
using platform::Vec3;

namespace {

// The player fighter's own portrait; what the HUD shows already when the fighter has none.
platform::Sprite PlayerPortrait(const CharacterControl& player, const HUDScript& hud) {
  const std::string& own = player._controller->Portrait();
  if (!own.empty()) return {own};
  return hud._playerImage ? hud._playerImage->sprite : platform::Sprite{};
}

}  // namespace

void GamePlayManager::DescribeFields(platform::Fields<GamePlayManager>& f) {
  f.Field("_playsLevel", &GamePlayManager::_playsLevel)
      .Field("_playerPrefab", &GamePlayManager::_playerPrefab)
      .Field("_currentLevel", &GamePlayManager::_currentLevel)
      .Field("_up", &GamePlayManager::_up)
      .Field("_down", &GamePlayManager::_down)
      .Field("_left", &GamePlayManager::_left)
      .Field("_right", &GamePlayManager::_right);
}

void GamePlayManager::ValidateFields(platform::DecodeContext& ctx) const {
  // `_up` is the smaller coordinate; equal bounds pass, and the strip then has no depth.
  if (_up > _down) {
    platform::PathScope scope(ctx, "_down");
    ctx.Fail("a bound not below _up");
  }
  // A width of exactly 2 passes: -1 and 1 are accepted, -1 and 0.5 are not.
  if (_right - _left < 2.0f) {
    platform::PathScope scope(ctx, "_right");
    ctx.Fail("a bound at least 2 beyond _left");
  }
}

// ---- fighter set-up ----

PlayerControl& GamePlayManager::SetUpPlayer(GameObject& player) {
  PlayerControl* pc = player.GetComponent<PlayerControl>();
  if (!pc) throw FighterSetUpError(player.name, "no PlayerControl to set up as the player");
  if (!player.GetComponent<CharacterControl>()) throw FighterSetUpError(player.name, "no CharacterControl");
  // AwakeProc has to fill `_characterControl` before it is dereferenced below, and the checks
  // above run first so that a bad object fails with its name. `_playerControl` is stored last;
  // SetUpEnemy tests it to see that a player exists.
  pc->AwakeProc();
  CharacterControl& fighter = *pc->_characterControl;
  fighter._stage = this;
  fighter._stayInStage = true;
  _playerControl = pc;
  return *pc;
}

CharacterControl& GamePlayManager::SetUpEnemy(GameObject& enemy, const EnemyStats& stats) {
  CharacterControl* fighter = enemy.GetComponent<CharacterControl>();
  if (!fighter) throw FighterSetUpError(enemy.name, "no CharacterControl to set up as an enemy");
  if (!_playerControl || !_playerControl->_characterControl) {
    throw FighterSetUpError(enemy.name, "no player set up before the enemy");
  }
  EnemyControl* ec = enemy.GetComponent<EnemyControl>();
  // A fighter without an EnemyControl has none to hold the stats, so they are derived straight
  // onto it.
  if (!ec) {
    fighter->AwakeProc();
    DeriveFighterStats(*fighter, stats.health, stats.punchPower, stats.kickPower, stats.weaponTecnique);
    fighter->_stage = this;
    return *fighter;
  }
  // The target is handed over before AwakeProc runs, and the stats after it but before SetValues,
  // which takes no arguments and so works from the fields just written.
  ec->_playerCharacterControl = _playerControl->_characterControl;
  ec->AwakeProc();
  fighter->_stage = this;
  ec->_health = stats.health;
  ec->_punchPower = stats.punchPower;
  ec->_kickPower = stats.kickPower;
  ec->_weaponTecnique = stats.weaponTecnique;
  ec->SetValues();
  return *fighter;
}

// ---- creation ----

void GamePlayManager::Awake() {
  ListenToFight();
  FindPartners();
  if (_playsLevel) SetUpLevel();
}

void GamePlayManager::FindPartners() {
  // A component on the manager's own object wins over one found elsewhere in the scene.
  _giveMeTheMusic = GetComponent<GiveMeTheMusic>();
  if (!_giveMeTheMusic) _giveMeTheMusic = Objects::FindObjectOfType<GiveMeTheMusic>();
  _makeNoise = GetComponent<MakeNoise>();
  if (!_makeNoise) _makeNoise = Objects::FindObjectOfType<MakeNoise>();
  _hUDScript = Objects::FindObjectOfType<HUDScript>();
  _gamePlayMenu = Objects::FindObjectOfType<GamePlayMenu>();
  if (_gamePlayMenu) _gamePlayMenu->_gamePlayManager = this;
  if (_gamePlayMenu) {
    // The end panels are hidden until the match ends: look for their fillers in the menu.
    GameObject* menu = _gamePlayMenu->gameObject();
    // `true` includes inactive children, without which the hidden panels would not be found.
    const auto over = menu->GetComponentsInChildren<GameOverScript>(true);
    const auto won = menu->GetComponentsInChildren<LevelCompletedScript>(true);
    _gameOverScript = over.empty() ? nullptr : over.front();
    _levelCompletedScript = won.empty() ? nullptr : won.front();
  }
  _powerUpScript = Objects::FindObjectOfType<PowerUpScript>();
  if (_powerUpScript) _powerUpScript->_gamePlayManager = this;
  _handPointer = Objects::FindObjectOfType<HandPointer>();
  if (_handPointer) _handPointer->_gamePlayManagerScript = this;
  _camFollow = Objects::FindObjectOfType<CamFollow>();
  _camShake = Objects::FindObjectOfType<CamShake>();
  _camSlowMotionDelay = Objects::FindObjectOfType<CamSlowMotionDelay>();
  _levelDesignScript = Objects::FindObjectOfType<LevelDesignScript>();
  FindScreenEffects();
}

void GamePlayManager::SetUpLevel() {
  _gameOver = _levelCompleted = _bossInTheScene = _clampCharacterPositions = false;
  randomNumber = platform::Random::Range(0, 9);
  // Level 0 falls back to 1; LoadDesign may still replace the number with that of a design already
  // in the scene.
  _currentLevel = GlobalVariables::_level == 0 ? 1 : GlobalVariables::_level;
  LoadDesign();
  BuildStreet();
  _up = _levelDesignScript->_up;
  _down = _levelDesignScript->_down;
  // Asked only after LoadDesign, because without a design the answer is false. Update skips the
  // camera bounds in such a scene, so these constants stay in force.
  if (specialBossScene()) {
    _left = kSpecialLeft;
    _right = kSpecialRight;
  }
  SpawnPlayer();
  SetUpCamera();
  StartScreenEffects();
  CharacterControl& player = *PlayerFighter();
  if (_hUDScript) {
    _hUDScript->PlayerHealthChange(player._maximumHealth, player._currentHealth);
    _hUDScript->LevelStatusChanger(0.0f);
    _hUDScript->LevelNameChanger(_currentLevel);
    _hUDScript->PlayerImageNameChanger(player._controller->DisplayName(), PlayerPortrait(player, *_hUDScript));
    _hUDScript->ChangeCollectedCoin(0);
  }
  _collectedOranges = 0;
  // The enemies must exist first, since SetUpLevelEnemies collects them by searching the scene,
  // and the player must be set up before that, as SetUpEnemy throws without one.
  InstantiateWaveEnemies();
  SetUpLevelEnemies();
  _totalOranges = DataFunctions::GetIntData(Config::PP_Orange_Count);
  player._dontRun = false;
  ShowPanel(kHealthRestorePanel, false);
  ShowPanel(kHealthRestoreButton, false);
}

void GamePlayManager::LoadDesign() {
  // A design standing in the scene takes precedence: with `_level` 5 the match becomes level 5
  // whatever was asked for, and no template is loaded.
  if (_levelDesignScript) {
    _currentLevel = _levelDesignScript->_level;
    return;
  }
  const std::string path = kLevelTemplatePrefix + std::to_string(_currentLevel);
  platform::Resources& resources = scene()->engine().resources();
  if (!resources.TemplateExists(path)) throw FighterSetUpError(path, "no such level template");
  GameObject* design = resources.Instantiate(resources.LoadTemplate(path), *scene());
  _levelDesignScript = design->GetComponent<LevelDesignScript>();
  if (!_levelDesignScript) throw FighterSetUpError(path, "no LevelDesignScript at the template's root");
  // Levels 1 to 3 hand the player a weapon as each enemy enters the fight.
  if (_currentLevel >= 1 && _currentLevel <= 3 && _levelDesignScript->_giveWeapons.empty()) {
    throw FighterSetUpError(path, "no _giveWeapons entry for the player's weapon offer");
  }
}

// Each design names its own street, so that the career moves through different parts of town.
void GamePlayManager::BuildStreet() {
  const platform::Prefab& street = _levelDesignScript->_street;
  if (!street.valid()) return;
  platform::Resources& resources = scene()->engine().resources();
  resources.Instantiate(street.Load(), *scene());
}

void GamePlayManager::SpawnPlayer() {
  // A valid fighter in GlobalVariables replaces the one from the scene data, which serves as the
  // default.
  if (GlobalVariables::_player.valid()) _playerPrefab = GlobalVariables::_player;
  if (!_playerPrefab.valid()) throw FighterSetUpError(gameObject()->name, "no player template (_playerPrefab)");
  GameObject* spawn = scene()->Find(kPlayerSpawnPos);
  if (!spawn) throw FighterSetUpError(kPlayerSpawnPos, "no such object in the level scene");
  GameObject* player = platform::Resources::Spawn(_playerPrefab, Vec3(0.0f), platform::Identity());
  player->name = "Player";
  // PlayerFighter is null until this call, so the fighter is moved to the spawn point only
  // afterwards.
  SetUpPlayer(*player);
  PlayerFighter()->_myTransform->SetPosition(spawn->transform()->position());
}

void GamePlayManager::SetUpCamera() {
  if (!_camFollow) return;
  platform::Transform* target = PlayerFighter()->_myTransform;
  _camFollow->SetPosition(target->position());
  _camFollow->_target = target;
  _camFollow->_minLeft = _levelDesignScript->_startPoint;
}

// Placed enemies stand at their spot; ordinary enemies and bosses wait at the origin.
void GamePlayManager::InstantiateWaveEnemies() {
  const bool duel = _currentLevel == DataFunctions::DuelLevel;
  auto spawn = [this](const platform::Prefab& prefab, const Vec3& at, std::vector<EnemyControl*>& into) {
    GameObject* o = platform::Resources::Spawn(prefab, at, platform::Identity());
    // The spawned object's own name is kept in `kinds_`, because the next line renames it to
    // Enemy.
    const std::string kind = o->name;
    o->name = "Enemy";
    EnemyControl* ec = o->GetComponent<EnemyControl>();
    if (!ec) throw FighterSetUpError(prefab.path, "no EnemyControl on a level enemy");
    kinds_[ec] = kind;
    into.push_back(ec);
  };
  for (Wave& w : _levelDesignScript->_waves) {
    // Mind the two sets of lists: those with a leading underscore hold spawned controllers, the
    // others the templates they come from. Clearing keeps controllers of an earlier set-up out.
    w._stillEnemies.clear();
    w._waveEnemies.clear();
    w._bossEnemies.clear();
    if (duel) {
      // The same drawn index picks one opponent in each wave, so 4 takes the fifth entry; the
      // wave's other enemies and its bosses are not spawned in a duel.
      if (static_cast<size_t>(randomNumber) >= w.stillEnemies.size()) {
        throw FighterSetUpError("duel level", "a wave with fewer than 9 placed opponents");
      }
      const StillEnemy& s = w.stillEnemies[static_cast<size_t>(randomNumber)];
      spawn(s._enemy, s._position, w._stillEnemies);
      continue;
    }
    for (const StillEnemy& s : w.stillEnemies) spawn(s._enemy, s._position, w._stillEnemies);
    for (const platform::Prefab& p : w.waweEnemies) spawn(p, Vec3(0.0f), w._waveEnemies);
    for (const platform::Prefab& p : w.bossEnemies) spawn(p, Vec3(0.0f), w._bossEnemies);
  }
}

void GamePlayManager::SetUpLevelEnemies() {
  _currentWaveInd = 0;
  const std::vector<EnemyControl*> enemies = scene()->FindObjectsOfType<EnemyControl>();
  // Counted before the loop below switches the enemies off.
  _allEnemieCount = _currentEnemieCount = static_cast<int>(enemies.size());
  const LevelValues values(DataFunctions::GetIntData(Config::PP_Diffuculty), _currentLevel);
  _levelOrangeCount = values.LevelOrangeCount();
  DealOranges(enemies);
  int bosses = 0;
  // Each boss adds 1; with 10 enemies and 2 bosses the regular stats are computed for 8.
  for (const EnemyControl* e : enemies) bosses += e->_boss;
  const bool special = specialBossScene();
  const EnemyStats regular = values.Regular(_allEnemieCount - bosses, special);
  const EnemyStats boss = values.Boss(special);
  for (EnemyControl* e : enemies) {
    // Set-up comes first, as the shadow and the boss settings go through `_characterControl`; then
    // the enemy is switched off with its shadow hidden.
    SetUpEnemy(*e->gameObject(), e->_boss ? boss : regular);
    ShowShadow(*e, false);
    e->gameObject()->SetActive(false);
    // Applied after SetUpEnemy so that set-up cannot overwrite these values.
    if (e->_boss && special) {
      e->_seeDistance = kPlacedSeeDistance;
      e->_characterControl->_stayInStage = true;
      e->_canPickBanana = true;
    }
    _levelDesignScript->_dropCreateDamage = values.DropCrateDamage();
  }
  BuildOrangePool(enemies);
  EmitLevel(bosses);
}

void GamePlayManager::DealOranges(const std::vector<EnemyControl*>& enemies) {
  if (enemies.empty()) return;
  const int count = static_cast<int>(enemies.size());
  // The index is passed along with the total and the head count, so an enemy's share can depend on
  // its place in the list.
  for (int i = 0; i < count; ++i)
    enemies[static_cast<size_t>(i)]->_orangeCount = OrangeShare(_levelOrangeCount, count, i);
}

void GamePlayManager::EmitLevel(int bosses) const {
  platform::Trace::Emit(trace::kLevel, {{"level", _currentLevel},
                                        {"difficulty", DataFunctions::Difficulty()},
                                        {"special", specialBossScene()},
                                        {"waves", _levelDesignScript->_waves.size()},
                                        {"enemies", _allEnemieCount},
                                        {"bosses", bosses},
                                        {"oranges", _levelOrangeCount}});
}

// ---- first frame and frame update ----

void GamePlayManager::Start() {
  if (!_playsLevel) return;
  SetWave();
  StartCrateDrops();
  // The flag cleared in SetUpLevel stays down for this delay, though outside special scenes the
  // bounds themselves are already updated each frame.
  Invoke(kUnlockLeftRightCalculate, kUnlockBoundsDelay, &GamePlayManager::UnlockLeftRightCalculate);
  if (GameAnalytics::gameAnalytics) {
    GameAnalytics::gameAnalytics->LogEvent("lvl_" + std::to_string(_currentLevel) + "_start");
  }
}

void GamePlayManager::Update() {
  if (!_playsLevel || !_playerControl) return;
  if (!specialBossScene()) CalculateLeftRightBounds();
  // The distance is measured along z and turns negative past the point, so walking beyond it
  // counts as well. The flag is dropped so that the arrival is handled once per request.
  if (_checkPlayerInWave && _prewiusWaveEndPoint - PlayerFighter()->_myTransform->position().z < kWalkOnReach) {
    _checkPlayerInWave = false;
    if (_handPointer) _handPointer->_isHandActive = false;
  }
  Health();
}

void GamePlayManager::ShowDuelProfile(const std::string& name, const std::string& avatar) {
  if (_hUDScript) _hUDScript->PlayerImageNameChanger(name, platform::Sprite{avatar});
}

void GamePlayManager::UnlockLeftRightCalculate() { _clampCharacterPositions = true; }

// The playable strip follows the camera's view, inset by the wall-check distance.
void GamePlayManager::CalculateLeftRightBounds() {
  platform::Camera* camera = platform::Camera::main();
  // Without a main camera the last bounds stay.
  if (!camera) return;
  const CharacterControl& player = *PlayerFighter();
  const Vec3 at = player._myTransform->position();
  const auto planes = camera->FrustumPlanes();
  // The left and right planes of the view are sampled at the player, because a perspective view is
  // wider farther away. Edges at z 10 and 22 with a wall distance of 0.5 give 10.5 to 21.5.
  _left = planes[0].ClosestPointOnPlane(at).z + player._wallCheckDist;
  _right = planes[1].ClosestPointOnPlane(at).z - player._wallCheckDist;
}

// ---- helpers ----

bool GamePlayManager::specialBossScene() const { return _levelDesignScript && _levelDesignScript->_specialBossScene; }

CharacterControl* GamePlayManager::PlayerFighter() const {
  return _playerControl ? _playerControl->_characterControl : nullptr;
}

// Without a power-up script the answer is false, not empty.
bool GamePlayManager::PowerUpBarEmpty() const { return _powerUpScript && _powerUpScript->_powerUpBarFill <= 0.0f; }

bool GamePlayManager::PlayerPoweredUp() const {
  const CharacterControl* p = PlayerFighter();
  // The speed multiplier serves as the sign of a power-up: exactly 1 means none.
  return p && p->_powerUpSpeedMultiplyer != 1.0f;
}

void GamePlayManager::Music(const std::string& name) {
  if (_giveMeTheMusic) _giveMeTheMusic->PlayMusic(name);
}

void GamePlayManager::ShowShadow(const EnemyControl& enemy, bool shown) const {
  const CharacterControl* c = enemy._characterControl;
  if (c && c->_ShadowTransform) c->_ShadowTransform->gameObject()->SetActive(shown);
}

void GamePlayManager::ShowPanel(const std::string& name, bool shown) {
  // Names without an object here are still recorded and traced below.
  GameObject* object = name == kHealthRestorePanel    ? healthRestorePanel
                       : name == kHealthRestoreButton ? healthRestoreButtonSwitcher
                       : name == kReviewPanel         ? review
                                                      : nullptr;
  if (object) object->SetActive(shown);
  auto it = panels_.find(name);
  // The object was set above even if the record agrees; only the trace is limited to changes. A
  // first call counts as one, so hiding a panel with no record yet is traced too.
  if (it != panels_.end() && it->second == shown) return;
  panels_[name] = shown;
  platform::Trace::Emit(trace::kPanel, {{"name", name}, {"shown", shown}});
}

bool GamePlayManager::PanelShown(const std::string& name) const {
  // Answers from ShowPanel's record, not the object's active state; an unknown name counts as
  // hidden.
  auto it = panels_.find(name);
  return it != panels_.end() && it->second;
}

// The cast gives null for a controller that is not an EnemyControl, and that null is passed on.
void GamePlayManager::EnemyDie(FighterController* enemy) { EnemyDie(dynamic_cast<EnemyControl*>(enemy)); }

FighterController* GamePlayManager::PlayerController() const { return _playerControl; }

}  // namespace game
