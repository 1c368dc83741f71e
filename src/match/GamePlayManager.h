#pragma once
// The match manager: the hub of the level scene. It builds the level at creation (the player,
// every wave's enemies scaled to the difficulty and the level number, the oranges they carry),
// runs the waves, keeps the arena bounds, watches the player's health for the restore offer
// and ends the match: game over when the player dies, level completed when the last wave is
// cleared. Fighters, pickups, weapons, menus and the HUD keep a reference to it, read its
// bounds and lists and report deaths to it.
//
// The sandbox and the test arenas use the same component as a plain hub (`_playsLevel` off):
// they place their own fighters through SetUpPlayer and SetUpEnemy, the same set-up the level
// gives its fighters, and no level is built, no wave runs and the match never ends by itself.
//
// The definition is split by concern:
//   GamePlayManager.cpp        fields, fighter set-up, the level set-up, the frame update
//   GamePlayManagerWaves.cpp   waves, deaths, spawning, the boss entrance
//   GamePlayManagerEnd.cpp     health watch, player death, game over, revive, level completed
//   GamePlayManagerFight.cpp   the stage the fighters ask, and how the match answers their events
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fighter/FightEvents.h"
#include "fighter/FightStage.h"
#include "match/LevelValues.h"
#include "meta/MatchInfo.h"
#include "platform/assets/CodecFwd.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

class CamFollow;
class CamShake;
class CamSlowMotionDelay;
class ColorEffectScript;
class CharacterControl;
class EnemyControl;
class FighterController;
class GameOverScript;
class GamePlayMenu;
class GiveMeTheMusic;
class HandPointer;
class HUDScript;
class LevelCompletedScript;
class LevelDesignScript;
class Orange;
class MakeNoise;
class PlayerControl;
class PowerUpScript;
class Weapons;
struct Wave;

class GamePlayManager : public platform::Behaviour, public FightStage, public MatchInfo {
 public:
  // Names of the delayed calls on this component.
  static constexpr const char* kGameOver = "GameOver";
  static constexpr const char* kLevelCompLeted = "LevelCompLeted";
  static constexpr const char* kBossMusic = "BossMusic";
  static constexpr const char* kUnlockLeftRightCalculate = "UnlockLeftRightCalculate";
  static constexpr const char* kDropCrate = "DropCrate";
  static constexpr const char* kCrateTemplate = "Crate";
  static constexpr const char* kOrangeTemplate = "Orange";
  static constexpr const char* kBananaTemplate = "Banana";
  static constexpr const char* kWeaponReward = "weaponReward";

  static constexpr const char* kPlayerSpawnPos = "PlayerSpawnPos";
  static constexpr const char* kLevelTemplatePrefix = "Levels/Level";
  static constexpr const char* kPlayTime = "PlayTime";

  // Names of the panels the match opens.
  static constexpr const char* kGameOverPanel = "GameOver";
  static constexpr const char* kLevelCompletedPanel = "LevelCompleted";
  static constexpr const char* kReviewPanel = "Review";
  static constexpr const char* kHealthRestorePanel = "HealthRestore";
  static constexpr const char* kHealthRestoreButton = "HealthRestoreButton";

  static constexpr float kPlayerDieDelay = 2.5f;
  static constexpr float kLevelWonDelay = 3.0f;
  static constexpr float kLevelWonSlowMotion = 1.5f;
  static constexpr float kBossMusicDelay = 1.5f;
  static constexpr float kUnlockBoundsDelay = 0.5f;
  static constexpr float kWalkOnReach = 2.0f;  // the hint stops this near the cleared wave's end
  static constexpr float kSpecialLeft = -4.5f;
  static constexpr float kSpecialRight = 5.5f;
  static constexpr float kSpawnedSeeDistance = 50.0f;
  static constexpr float kPlacedSeeDistance = 5.0f;

  static void DescribeFields(platform::Fields<GamePlayManager>& f);
  // Fighters are clamped into [_up, _down] and enemies into [_left + 1, _right - 1].
  void ValidateFields(platform::DecodeContext& ctx) const;

  // ---- designer ----
  bool _playsLevel = false;        // builds and runs a level (the level scene); else a plain hub
  platform::Prefab _playerPrefab;  // the player when the menus chose none

  // ---- match state ----
  int _currentLevel = 0;
  PlayerControl* _playerControl = nullptr;
  std::vector<EnemyControl*> _activeEnemies;
  std::vector<Weapons*> _allWeapons;
  std::vector<Weapons*> _availableWeapons;  // weapons lying free to be picked up
  int _currentWaveInd = 0;
  bool _gameOver = false;
  bool _secondChanceUsed = false;
  bool _levelCompleted = false;
  float _levelCompletePercent = 0.0f;
  int _allEnemieCount = 0;
  int _currentEnemieCount = 0;
  int _enemiesCountForBar = 0;
  int _totalOranges = 0;
  int _levelOrangeCount = 0;
  int _collectedOranges = 0;

  // ---- partners ----
  LevelDesignScript* _levelDesignScript = nullptr;
  HUDScript* _hUDScript = nullptr;
  GamePlayMenu* _gamePlayMenu = nullptr;
  GameOverScript* _gameOverScript = nullptr;
  LevelCompletedScript* _levelCompletedScript = nullptr;
  PowerUpScript* _powerUpScript = nullptr;
  HandPointer* _handPointer = nullptr;
  CamFollow* _camFollow = nullptr;
  CamShake* _camShake = nullptr;
  CamSlowMotionDelay* _camSlowMotionDelay = nullptr;
  GiveMeTheMusic* _giveMeTheMusic = nullptr;
  MakeNoise* _makeNoise = nullptr;
  ColorEffectScript* _colorEffectScript = nullptr;  // the screen vignette, if the scene has one

  // ---- bounds: x (depth) in [_up, _down], z (left/right) in [_left, _right] ----
  float _up = -2.0f;
  float _down = 2.0f;
  float _left = -10.0f;
  float _right = 10.0f;

  // ---- waves ----
  bool _bossInTheScene = false;
  bool _checkPlayerInWave = false;
  float _prewiusWaveEndPoint = 0.0f;
  platform::Vec2 _randomSpawnOffset{2.0f, 5.0f};
  bool _spawnSameTime = false;
  bool _spawnLeft = false;

  int playtime = 0;
  bool _clampCharacterPositions = false;  // fighters and pickups are held inside the bounds
  std::vector<platform::Transform*> _bananaTransform;
  std::vector<Orange*> _oranges;  // inactive pickups for exactly what the level will drop
  int randomNumber = 0;           // the duel level's opponent, 0..8
  float playerMinimumHealth = 0.0f;
  bool thirtyPercentHealth = false;
  bool isCancel = true;
  platform::GameObject* healthRestorePanel = nullptr;
  platform::GameObject* healthRestoreButtonSwitcher = nullptr;
  platform::GameObject* review = nullptr;

  // ---- hooks ----
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- fighter set-up: one path for the level, the sandbox and the test arenas ----
  // The player: PlayerControl.AwakeProc, this manager handed to its fighter, held in the
  // stage. Throws FighterSetUpError when the object has no PlayerControl.
  PlayerControl& SetUpPlayer(platform::GameObject& player);
  // An enemy: it learns the player's fighter, runs its AwakeProc, gets this manager and the
  // given stats. The player must be set up first. An object whose EnemyControl was taken away
  // is set up as a bare fighter that only reacts to blows. Throws FighterSetUpError when the
  // object has no CharacterControl, or when no player is set up yet.
  CharacterControl& SetUpEnemy(platform::GameObject& enemy, const EnemyStats& stats);

  // ---- level flow ----
  void CalculateLeftRightBounds();
  void UnlockLeftRightCalculate();
  void Health();
  void RestoreHealthReward();
  void RestoreBHutton();
  void RestorePanelCancelBtn();
  void PlayerDie();
  void GameOver();
  void LevelCompLeted();
  void RevivePlayer();
  int RevivePrice() const { return _levelOrangeCount / 2; }
  // Oranges of the enemy at `index` of `count` when `total` are dealt out: an equal share,
  // and one more for each of the first (remainder) enemies.
  static int OrangeShare(int total, int count, int index) { return total / count + (index < total % count ? 1 : 0); }
  // Whether the review panel opens on the completion that finds `playTime` stored.
  static bool ReviewDue(int playTime);

  // ---- waves ----
  void SetWave();
  void EnemyDie(EnemyControl* enemyControl);
  // The same, for a fighter that knows its enemy only as its controller.
  void EnemyDie(FighterController* enemy);
  // The player's controller, for fighters that ask about the player.
  FighterController* PlayerController() const;
  void SpawnEnemy(std::vector<EnemyControl*>& enemyControls);
  platform::Vec3 FindEnemySpawnPoint();
  void BossMusic();

  // ---- pickups and rewards (GamePlayManagerPickups.cpp) ----
  void PickOrange(Orange* orange);
  void BananaSpawned(platform::Transform* banana);
  void PickBanana(float percent, platform::Transform* banana);
  void EnemyPickedBanana(EnemyControl* enemy, float percent, platform::Transform* banana);
  void DropCrate();
  void GiveWeapon(EnemyControl* enemy);
  void DoubleOranges();
  void GetOranges(int value);
  // The first pickup of the pool, taken out of it; null (logged once) when the pool is empty.
  Orange* TakeOrange();
  // The player fighter's transform, for the pickups' reach; null before the player is set up.
  platform::Transform* PlayerFighterTransform() const;
  // Each of `enemies` gets its pickups' values (at most MaximumSpawnOrangeCount of them) and
  // each breakable object in the scene a random count; the pool gets one pickup for each.
  void BuildOrangePool(const std::vector<EnemyControl*>& enemies);
  // Starts the repeating crate drop when the design drops crates.
  void StartCrateDrops();

  // ---- panels: shown or hidden through here, traced ("panel") on every change ----
  void ShowPanel(const std::string& name, bool shown);
  bool PanelShown(const std::string& name) const;

  // ---- the stage the fighters ask (GamePlayManagerFight.cpp) ----
  FightEvents& Events() override { return fightEvents_; }
  StageBounds Bounds() const override { return StageBounds{_up, _down, _left, _right}; }
  bool ClampsFighters() const override { return _clampCharacterPositions; }
  bool SpecialBossScene() const override;
  std::vector<Weapons*>& AllWeapons() override { return _allWeapons; }
  std::vector<Weapons*>& FreeWeapons() override { return _availableWeapons; }
  platform::Transform* StageTransform() override;
  const std::vector<platform::Transform*>& Bananas() const override { return _bananaTransform; }

  int CurrentLevel() const override { return _currentLevel; }
  bool PlayerPoweredUp() const override;
  void ThrowOranges(const platform::Vec3& at, int count) override;
  void ThrowBanana(const platform::Vec3& at, int direction, float healthPercent) override;
  bool PowerUpBarEmpty() const override;
  void ShowDuelProfile(const std::string& name, const std::string& avatar) override;

  // "completed" or "game_over" once the match has ended (its panel opened); else empty.
  const std::string& result() const { return result_; }
  bool specialBossScene() const;

 private:
  void FindPartners();
  // The match's partners answer the fight's events; each reads its partner when the event
  // comes, so partners found later are reached too.
  void ListenToFight();
  void ListenForSound();
  void ListenForCamera();
  void ListenForHud();
  void ListenForPowerUpBar();
  void ListenForDeaths();
  // The power-up as the screen and the trace show it (GamePlayManagerEffects.cpp).
  void ListenForScreenEffects();
  void FindScreenEffects();
  // The level's start: a special-boss level keeps its vignette on.
  void StartScreenEffects();
  void EndScreenEffects();
  // The camera's normal framing, or the boss framing while a boss is on stage.
  void CameraBack();
  void SetUpLevel();
  void LoadDesign();
  void BuildStreet();
  void SpawnPlayer();
  void SetUpCamera();
  void InstantiateWaveEnemies();
  void SetUpLevelEnemies();
  void DealOranges(const std::vector<EnemyControl*>& enemies);
  void EmitLevel(int bosses) const;
  void EnterFight(EnemyControl& enemy, const char* side);
  void ShowShadow(const EnemyControl& enemy, bool shown) const;
  void EndMatch(const char* result);
  void TraceEndPanel();
  CharacterControl* PlayerFighter() const;
  Wave& CurrentWave() const;
  void Music(const std::string& name);

  FightEvents fightEvents_;
  std::map<std::string, bool> panels_;
  std::map<const EnemyControl*, std::string> kinds_;  // template name of each level enemy
  void EmitOranges() const;
  void DropOranges(const EnemyControl& enemy);
  void Heal(CharacterControl& eater, float percent, platform::Transform* banana, const std::string& by);

  std::string result_;
  bool poolEmptyLogged_ = false;
};

}  // namespace game
