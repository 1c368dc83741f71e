// The rewarded adverts of the menu (oranges, a free weapon for the next fight, playing an
// ad-priced fighter) and the free-character offer that follows a request from a level.
// A reward's button only marks it pending and asks for an advert; the physics step grants it
// once the advertising service reports that a rewarded advert has closed.
#include <string>

#include "menu/MenuManager.h"
#include "menu/Show.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"
#include "services/AdsManager.h"
#include "services/EventManager.h"

namespace game {

void MenuManager::CoinReward() {
  coinRewardDone = true;
  ShowRewardedAd();
}

void MenuManager::WeaponReward() {
  weaponReward = true;
  ShowRewardedAd();
}

void MenuManager::UnlockForRewardAd() {
  isRewarded = true;
  unlockCharReward = true;
  ShowRewardedAd();
}

void MenuManager::FixedUpdate() {
  auto over = [] { return AdsManager::instance && AdsManager::instance->rewardIsOver; };
  if (coinRewardDone && over()) ServeCoinReward();
  if (weaponReward && over()) ServeWeaponReward();
  if (unlockCharReward && over()) ServeUnlockReward();
}

void MenuManager::ClearRewardIsOver() { AdsManager::instance->rewardIsOver = false; }

void MenuManager::ServeCoinReward() {
  _orangeCount = DataFunctions::AddToCount(_orangeCount, kCoinRewardOranges);
  DataFunctions::SaveData(Config::PP_Orange_Count, _orangeCount);
  UpdateOrangeCountText();
  if (coinReward) coinReward->interactable = false;
  coinRewardDone = false;
  ClearRewardIsOver();
}

void MenuManager::ServeWeaponReward() {
  // The placeholder cannot be played: the reward waits for a fighter to be shown.
  if (!_playerControl) return;
  _playerControl->GiveWeaponReward();
  GlobalVariables::_player = _characters[static_cast<size_t>(_characterInd)];
  GlobalVariables::_level = isPVP ? DataFunctions::DuelLevel : _level;
  DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, _playerControl->_id);
  LeaveForLevel(0.0f);
  // Its own flag goes too, so the weapon is granted once even if the switch is late.
  coinRewardDone = false;
  weaponReward = false;
  ClearRewardIsOver();
}

void MenuManager::ServeUnlockReward() {
  if (!_playerControl) return;
  if (eventManager) {
    eventManager->RewardNumber();
    eventManager->RewardNumber();
  }
  // Only this instance changes and nothing is stored: the fighter is locked again the next
  // time the menu is made.
  _playerControl->_unlocked = true;
  _playerControl->_isPriceAd = false;
  Show(adWatchButton, false);
  if (isPVP) {
    Show(_playBtn, false);
  } else {
    Show(_playBtn, true);
    Show(freegunButton, true);
    Show(upgradeButton, true);
  }
  Show(freeCharPanel, false);
  ActiveDeactiveUpgradeButtons(true);
  unlockCharReward = false;
  ClearRewardIsOver();
  Analytics("open_character_with_rewardAD");
}

void MenuManager::CharacterChoice() {
  std::string ignored;
  std::string& field = _playerControl ? _playerControl->characterChoice : ignored;
  if (!DataFunctions::ServeRequest("CharacterChoice", field)) return;
  ShowRewardedAd();
  FreeCharacterButton();
  UnlockForRewardAd();
  platform::Log::Info("CharacterChoice");
}

void MenuManager::FreeCharacterButton() {
  const int id = DataFunctions::GetIntData(Config::PP_SelectedCharacter_ID);
  bool found = false;
  for (platform::GameObject* o : _chs) {
    const PlayerControl* pc = o->GetComponent<PlayerControl>();
    found = found || (pc && pc->_id == id);
  }
  // A carousel too short for the offer's position has nothing to offer.
  if (!found || kFreeCharacterPosition >= static_cast<int>(_chs.size())) return;
  isPVP = true;
  _characterInd = kFreeCharacterPosition;
  ChangeCharacter();
  for (platform::GameObject* o : {menuPanel, charPanel, arrowObject}) Show(o, false);
  Show(pvpButton, true);
  Show(_playBtn, false);
  Show(freeCharacterPanel, true);
  Show(freegunButton, false);
  if (infoText) infoText->text = giftstring;
}

}  // namespace game
