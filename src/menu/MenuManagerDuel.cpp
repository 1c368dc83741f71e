// The duel's entry points: switching the carousel to duel mode, the request a level leaves
// for it, and the greeting that pretends to look for an opponent before the duel level loads.
#include <string>

#include "menu/MenuManager.h"
#include "menu/Show.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"

namespace game {

void MenuManager::PVPActiveButton() {
  isPVP = true;
  _characterInd = 0;
  ChangeCharacter();
  for (platform::GameObject* o : {userInfoPanel, pvpButton, arrowObject}) Show(o, true);
  for (platform::GameObject* o : {characterInfo, _playBtn, priceButton, menuPanel, freeCharPanel, freegunButton})
    Show(o, false);
  if (infoText) infoText->text = pvpString;
  Show(greetingPanel, false);
}

void MenuManager::PVPChoice() {
  std::string ignored;
  std::string& field = _playerControl ? _playerControl->onlinePVPChoice : ignored;
  if (!DataFunctions::ServeRequest("onlinePVPChoice", field)) return;
  PVPActiveButton();
  platform::Log::Info("PVP Choice");
}

void MenuManager::PVPActivator() {
  // The button hides for these, but a press in the frame it goes must not slip through.
  if (!_playerControl || !IsPlayable(*_playerControl)) return;
  StartCoroutine(PVPCoroutine());
}

platform::Routine MenuManager::PVPCoroutine() {
  if (!isRewarded) ShowInterstitialAd();
  co_await platform::WaitForSeconds(kGreetingDelay);
  Show(greetingPanel, true);
  platform::Trace::Emit(trace::kDuel, {{trace::field::kWhat, trace::duel::kSearch}});
  co_await platform::WaitForSeconds(kSearchSeconds);
  if (greetingText) greetingText->text = kFoundText;
  platform::Trace::Emit(trace::kDuel, {{trace::field::kWhat, trace::duel::kFound}});
  co_await platform::WaitForSeconds(kFoundSeconds);
  Show(greetingPanel, false);
  // The placeholder has no fighter to send.
  if (!_playerControl) co_return;
  GlobalVariables::_player = _characters[static_cast<size_t>(_characterInd)];
  GlobalVariables::_level = DataFunctions::DuelLevel;
  DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, _playerControl->_id);
  _playerControl->TotalPVPFights();
  LeaveForLevel(0.0f);
}

}  // namespace game
