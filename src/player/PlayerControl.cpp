/*
 * Readies the player's component for its scene and carries the duel profile from menu to match.
 * Awake picks the branch by the music player's menu flag: in the menu, Update copies avatar and
 * name from the SelfInfo panel into PlayerPrefs; in a match, Start's loaded copy goes to the HUD
 * on the duel level. The code also turns saved upgrade counts into the stats a fighter is set up
 * with, and holds the invulnerability window, which one named delayed call closes unless the
 * fighter is dead or the match awaits input.
 */
#include "player/PlayerControl.h"
#include "platform/assets/Fields.h"

#include "audio/GiveMeTheMusic.h"
#include "fighter/CharacterControl.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/DuelName.h"
#include "meta/MatchInfo.h"
#include "meta/SelfInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

CharacterControl* PlayerControl::Fighter() { return GetComponent<CharacterControl>(); }

void PlayerControl::SetUpFighter(CharacterControl& fighter) {
  // Has to come first: the U values passed below stay 0 until SetValues has filled them.
  SetValues();
  DeriveFighterStats(fighter, _healthU, _punchPowerU, _kickPowerU, _weaponTecniqueU);
}

using platform::PlayerPrefs;

void PlayerControl::DescribeFields(platform::Fields<PlayerControl>& f) {
  f.Field("_name", &PlayerControl::_name)
      .Field("_portrait", &PlayerControl::_portrait)
      .Field("_id", &PlayerControl::_id)
      .Field("_unlocked", &PlayerControl::_unlocked)
      .Field("_isPriceAd", &PlayerControl::_isPriceAd)
      .Field("_price", &PlayerControl::_price)
      .Field("_healthUpPrice", &PlayerControl::_healthUpPrice)
      .Field("_weaponTecUpPrice", &PlayerControl::_weaponTecUpPrice)
      .Field("_punchUpgradePrice", &PlayerControl::_punchUpgradePrice)
      .Field("_kickUpgradePrice", &PlayerControl::_kickUpgradePrice)
      .Field("_health", &PlayerControl::_health)
      .Field("_punchPower", &PlayerControl::_punchPower)
      .Field("_kickPower", &PlayerControl::_kickPower)
      .Field("_weaponTecnique", &PlayerControl::_weaponTecnique)
      .Field("_eskivFreq", &PlayerControl::_eskivFreq)
      .Field("playerPVPImage", &PlayerControl::playerPVPImage)
      .Field("delay", &PlayerControl::delay);
}

void PlayerControl::AwakeProc() {
  // UpdateProc and Reset use this pointer without a null check, so AwakeProc must have run before
  // either.
  _characterControl = GetComponent<CharacterControl>();
  // The fighter's set-up calls back SetValues and takes the upgraded stats.
  _characterControl->AwakeProc();
}

void PlayerControl::Awake() {
  // In the menu scene the component only describes the character: no HUD, no match.
  music = platform::Objects::FindObjectOfType<GiveMeTheMusic>();
  if (music && music->_menu) {
    selfInfo = platform::Objects::FindObjectOfType<SelfInfo>();
    return;
  }
  gamePlayManager = platform::Objects::FindObjectOfType<MatchInfo>();
}

void PlayerControl::Start() {
  LoadDuelProfile();
  LoadStatistics();
}

void PlayerControl::LoadDuelProfile() {
  // A key that was never stored leaves its field as it is, so a first run keeps avatar 0 and an
  // empty name.
  if (PlayerPrefs::HasKey("index")) {
    // Kept inside the avatar table whatever the file says.
    index = DataFunctions::SafeAvatarIndex(PlayerPrefs::GetInt("index", index));
    platform::Log::Info("INDEX: " + std::to_string(index));
  }
  if (PlayerPrefs::HasKey("pvpName")) {
    pvpName = DuelName::Clean(PlayerPrefs::GetString("pvpName", pvpName));
    platform::Log::Info("Name: " + pvpName);
  }
}

void PlayerControl::Update() {
  if (music && music->_menu) {
    CopyDuelProfile();
    return;
  }
  if (!gamePlayManager || gamePlayManager->CurrentLevel() != DataFunctions::DuelLevel) return;
  // The stored index is bounded by the avatar table, not by this fighter's own list. With three
  // names here, index 2 takes the last one and index 3 falls back to the portrait.
  const std::string avatar = index >= 0 && static_cast<size_t>(index) < playerPVPImage.size()
                                 ? playerPVPImage[static_cast<size_t>(index)]
                                 : _portrait;
  gamePlayManager->ShowDuelProfile(pvpName, avatar);
}

void PlayerControl::CopyDuelProfile() {
  // The panel may be opened after this fighter was made.
  if (!selfInfo) selfInfo = platform::Objects::FindObjectOfType<SelfInfo>();
  // With no panel in the scene, the stored profile stays untouched.
  if (!selfInfo) return;
  index = selfInfo->index;
  PlayerPrefs::SetInt("index", index);
  PlayerPrefs::Save();
  pvpName = selfInfo->nameForPVPUser;
  PlayerPrefs::SetString("pvpName", pvpName);
  PlayerPrefs::Save();
}

// The parameter hides the member of the same name, which belongs to the punch and kick counters.
void PlayerControl::MakeInaktive(float delay) {
  _inactive = true;
  // A call still pending from an earlier window would close this one too soon: opened for 2 s at
  // time 0 and again at 1.5, it would end at 2 instead of 3.5.
  CancelInvoke(kCancelInactive);
  Invoke(kCancelInactive, delay, &PlayerControl::CancelInactive);
}

void PlayerControl::CancelInactive() {
  // A dead player stays untouchable, and so does one the match is waiting for.
  if (_characterControl && _characterControl->_state == AnimStates::DEATH) return;
  // No new call is scheduled here; WaitforInput lowers the flag once the player acts.
  if (_waitForInput) return;
  _inactive = false;
}

// Drops only the pending call. An open window then stays open until something else lowers
// _inactive.
void PlayerControl::CancelInactiveInvoke() { CancelInvoke(kCancelInactive); }

void PlayerControl::WaitforInput() {
  // Combat calls this for every key it handles, so without this test any attack would cut a
  // running invulnerability window short.
  if (!_waitForInput) return;
  _waitForInput = false;
  _inactive = false;
}

void PlayerControl::Reset() {
  CharacterControl& cc = *_characterControl;
  cc._currentHealth = cc._maximumHealth;
  for (const char* flag : {"StandUp", "KnockingDown", "JumpAttacking", "Death"}) cc.SetAnimBool(flag, false);
  // Once the state is no longer DEATH, CancelInactive can lower _inactive again.
  cc.SetState(AnimStates::IDLE);
  cc.ResetTriggers();
  cc.SetUIHealth();
}

// Starts from the base stats each time, so repeated calls do not add up. Base health 25 with 4
// upgrades gives 25 + 0.5 * 4 = 27, and punch power 5 with 3 upgrades gives 5.6.
void PlayerControl::SetValues() {
  auto count = [this](const std::string& suffix) {
    return static_cast<float>(DataFunctions::UpgradeCount(_id, suffix));
  };
  _healthU = _health + 0.5f * count(Config::PP_CharacterHealthUpgradeCount);
  _weaponTecniqueU = _weaponTecnique + 0.2f * count(Config::PP_CharacterWeaponTecniqueUpgradeCount);
  _punchPowerU = _punchPower + 0.2f * count(Config::PP_CharacterPunchPowerUpgradeCount);
  _kickPowerU = _kickPower + 0.2f * count(Config::PP_CharacterKickPowerUpgradeCount);
}

}  // namespace game
