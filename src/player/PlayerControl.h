#pragma once
// The player's controller. It sits beside the player fighter's CharacterControl and turns the
// touch controls (two named axes and key states) into fighter commands once per frame. It
// also carries the character's description and base stats (the menu reads them), works out
// the upgraded stats from the saved upgrade counts, keeps the short invulnerability window
// that hits and enemies respect, counts actions for the tutorial and keeps six persisted
// fight statistics.
//
// Every character template carries one. In the main menu it only describes the character;
// in a match the match manager calls AwakeProc right after spawning the fighter, and from
// then on the fighter's own frame update calls UpdateProc.
#include <string>
#include <vector>

#include "fighter/FighterController.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/routine/Routine.h"

namespace game {

class CharacterControl;
class MatchInfo;
class SelfInfo;
class GiveMeTheMusic;

class PlayerControl : public platform::Behaviour, public FighterController {
 public:
  static void DescribeFields(platform::Fields<PlayerControl>& f);

  // Delayed call that closes the invulnerability window.
  static constexpr const char* kCancelInactive = "CancelInactive";
  // Dead zone of the left/right axis for turning and walking.
  static constexpr float kDeadZone = 0.2f;
  static constexpr float kPowerUpInactive = 2.0f;

  // ---- designer-set description and prices (the menu reads these) ----
  std::string _name;
  std::string _portrait;  // sprite name
  int _id = 0;            // its decimal text prefixes the upgrade-count keys
  bool _unlocked = false;
  bool _isPriceAd = false;
  int _price = 0;
  int _healthUpPrice = 20;
  int _weaponTecUpPrice = 15;
  int _punchUpgradePrice = 30;
  int _kickUpgradePrice = 35;

  // ---- base stats and their upgraded values (SetValues) ----
  float _health = 25.0f;
  float _punchPower = 5.0f;
  float _kickPower = 5.0f;
  float _weaponTecnique = 1.0f;
  int _eskivFreq = 30;  // the player fighter's dodge frequency, read by its hit reaction
  float _healthU = 0.0f;
  float _weaponTecniqueU = 0.0f;
  float _punchPowerU = 0.0f;
  float _kickPowerU = 0.0f;

  // ---- flags ----
  bool _inactive = false;          // invulnerability window open
  bool _waitForInput = false;      // the match waits for the player's first input
  bool _powerUpCharacter = false;  // the power-up is to start (button or full bar)
  bool _poweredUp = false;         // cleared by the fighter at the end of the power-up
  bool _inDialogue = false;        // the opening dialogue holds the player still (set by the enemies)

  CharacterControl* _characterControl = nullptr;  // found by AwakeProc; null in the menu
  // x = up/down axis, y = 0, z = left/right axis, as read this frame.
  platform::Vec3 _axis{0.0f};

  // ---- action counters, read and reset by the tutorial ----
  int kicksNum = 0;
  int punchesNum = 0;
  int grabsNum = 0;
  int jumpNum = 0;
  int defendNum = 0;

  std::vector<std::string> playerPVPImage;  // duel avatars (sprite names)
  // Partners found at creation. The music player's menu flag tells the menu scene from a
  // match; a scene without a music player counts as a match. The duel profile panel is not
  // part of every menu: selfInfo stays null where there is none.
  GiveMeTheMusic* music = nullptr;
  MatchInfo* gamePlayManager = nullptr;  // null in the menu scene

  // ---- fight statistics, persisted under keys named like the fields ----
  int totalPVPFights = 0;
  int numberWinPVP = 0;
  int numberLosePVP = 0;
  int totalCareerFights = 0;
  int numberWinCareer = 0;
  int numberLoseCareer = 0;

  SelfInfo* selfInfo = nullptr;
  int index = 0;        // duel avatar, persisted under "index"
  std::string pvpName;  // duel name, persisted under "pvpName"

  // ---- request flags: each holds its key's name once raised ----
  std::string characterChoice;
  std::string onlinePVPChoice;
  std::string weaponReward;

  // ---- delayed action counters, read and reset by the tutorial ----
  int kickCountDelay = 0;
  int punchCountDelay = 0;
  int grabsCountDelay = 0;
  int jumpCountDelay = 0;
  float delay = 0.5f;  // wait of the punch and kick delayed counters

  // Called by the match manager right after it creates the player fighter.
  void AwakeProc();
  void Awake() override;
  void Start() override;
  // Duel profile upkeep: copied from the profile panel in the menu, shown on the HUD in a duel.
  void Update() override;

  // The per-frame input step; called by the fighter's frame update, never by the frame loop.
  void UpdateProc() override;
  // Reads the axes and action keys and issues at most one fighter command.
  void Combat();
  // Turns the axes into facing, walk animation and motion.
  void Movemet();

  // Opens the invulnerability window for `delay` seconds (a later call restarts it).
  void MakeInaktive(float delay) override;
  void CancelInactive();
  void CancelInactiveInvoke();
  void WaitforInput();
  // The revive: full health, back to IDLE, pending animator requests cleared.
  void Reset();
  // Upgraded stats from the saved upgrade counts of this character.
  void SetValues();

  // ---- what the fighter asks its controller ----
  bool IsPlayer() const override { return true; }
  // The upgraded values and the fighter's stats derived from them.
  void SetUpFighter(CharacterControl& fighter) override;
  int EskivFreq() const override { return _eskivFreq; }
  bool IsInactive() const override { return _inactive; }
  void StayInactive() override { _inactive = true; }
  bool IsPoweredUp() const override { return _poweredUp; }
  void RequestPowerUp() override { _powerUpCharacter = true; }
  CharacterControl* Fighter() override;
  void PowerUpEnded() override { _poweredUp = false; }
  const std::string& DisplayName() const override { return _name; }
  const std::string& Portrait() const override { return _portrait; }

  // Fight statistics: each adds one, stores it and flushes the store.
  void TotalCareerFights();
  void NumberCareerWinFights();
  void NumberCareerLoseFights();
  void TotalPVPFights();
  void NumberPVPWinFights();
  void NumberPVPLoseFights();

  // Request flags: each stores its key's own name under the key and flushes.
  void CharacterChoice();
  void OnlinePVPChoice();
  void GiveWeaponReward();

 private:
  int lastDialogueFrame_ = -2;  // the last frame the dialogue held the player
  void StartPowerUp();
  // A match whose power-up bar holds no charge: a power-up could not end by draining.
  bool PowerUpBarEmpty() const;
  void Punch();
  void Kick();
  void LoadDuelProfile();
  void CopyDuelProfile();
  void LoadStatistics();
  platform::Routine IpunchCount();
  platform::Routine IkickCount();
  platform::Routine IgrabCount();
  platform::Routine IjumpCount();
};

}  // namespace game
