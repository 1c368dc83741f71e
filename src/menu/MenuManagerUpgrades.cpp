// The upgrade panel, the four upgrades and buying a fighter with oranges.
#include <cstdio>
#include <string>

#include "audio/MakeNoise.h"
#include "fighter/CharacterControl.h"
#include "menu/MenuManager.h"
#include "menu/Show.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/UpgradeUI.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"

namespace game {
namespace {

// Keeps one decimal, so 3.14 reads "3.1". A number too long for the buffer is cut off by snprintf,
// not written past its end.
std::string F1(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return buffer;
}

// Each widget is checked on its own, so a panel with only some of its parts still fills the rest.
// The number shown and the bar's fraction come in separately because their scales can differ.
void Fill(UpgradeUI* ui, float shown, int price, float fill) {
  if (!ui) return;
  if (ui->Value) ui->Value->text = F1(shown);
  if (ui->Price) ui->Price->text = std::to_string(price);
  if (ui->Bar) ui->Bar->fillAmount = fill;
}

}  // namespace

void MenuManager::FillUpgradeUI() {
  if (!_playerControl) return;
  const PlayerControl& pc = *_playerControl;
  if (_playerName) _playerName->text = pc._name;
  // The bar takes the stat as a fraction of its maximum: a health of 36.25 out of 72.5 fills it to
  // 0.5.
  Fill(_healthUI, pc._healthU, pc._healthUpPrice, pc._healthU / Config::MaximumPlayerHealth);
  // Technique is shown at ten times its value while the bar uses the plain one: 2.5 reads "25.0"
  // and fills 2.5 / 5 = 0.5.
  Fill(_weaponTecniqueUI, pc._weaponTecniqueU * 10.0f, pc._weaponTecUpPrice,
       pc._weaponTecniqueU / Config::MaximumPlayerWeaponTecnique);
  if (_comboCount) {
    const CharacterControl* fighter = pc.GetComponent<CharacterControl>();
    // A fighter object without a CharacterControl counts as having no combos.
    const size_t combos = fighter ? fighter->_punches.size() + fighter->_kicks.size() : 0;
    _comboCount->text = std::to_string(combos) + " Combos";
  }
  Fill(_punchPowerUI, pc._punchPowerU, pc._punchUpgradePrice, pc._punchPowerU / Config::MaximumPlayerPunchPower);
  Fill(_kickPowerUI, pc._kickPowerU, pc._kickUpgradePrice, pc._kickPowerU / Config::MaximumPlayerKickPower);
}

void MenuManager::ActiveDeactiveUpgradeButtons(bool AcDe) {
  if (_upgradePanel) _upgradePanel->alpha = AcDe ? 1.0f : 0.75f;
  for (UpgradeUI* ui : {_healthUI, _weaponTecniqueUI, _punchPowerUI, _kickPowerUI}) {
    if (ui) Show(ui->Btn, AcDe);
  }
  // Has to follow the loop, which shows the buttons regardless of their counts; this call hides
  // again those whose upgrade is used up.
  CheckUpgradeCounts();
}

// Only ever hides buttons. Showing them again is left to ActiveDeactiveUpgradeButtons.
void MenuManager::CheckUpgradeCounts() {
  if (!_playerControl) return;
  const int id = _playerControl->_id;
  const std::pair<UpgradeUI*, std::string> kinds[] = {
      {_healthUI, Config::PP_CharacterHealthUpgradeCount},
      {_weaponTecniqueUI, Config::PP_CharacterWeaponTecniqueUpgradeCount},
      {_punchPowerUI, Config::PP_CharacterPunchPowerUpgradeCount},
      {_kickPowerUI, Config::PP_CharacterKickPowerUpgradeCount},
  };
  for (const auto& [ui, suffix] : kinds) {
    // Compares with >= because a stored count can lie past the maximum: with a maximum of 5, both
    // 5 and 8 hide the button.
    if (ui && DataFunctions::GetIntData(DataFunctions::UpgradeKey(id, suffix)) >= Config::MaximumUpgradeCount)
      Show(ui->Btn, false);
  }
}

// Shared by the four upgrade buttons. The count is stored under the fighter's id, while the
// analytics name ends in the carousel position. With 250 oranges, a price of 100 and a stored
// count of 2, it saves 3 and leaves 150.
void MenuManager::BuyUpgrade(const std::string& suffix, int price, const char* analyticsPrefix) {
  if (!_playerControl || NotEnoughOranges(price)) return;
  const std::string key = DataFunctions::UpgradeKey(_playerControl->_id, suffix);
  UpgradePlayer(key, DataFunctions::GetIntData(key) + 1, price);
  Analytics(analyticsPrefix + std::to_string(_characterInd));
}

void MenuManager::UpgradeHealth() {
  // The price is read from the fighter before BuyUpgrade makes its own check, so the pointer is
  // tested here too.
  if (_playerControl)
    BuyUpgrade(Config::PP_CharacterHealthUpgradeCount, _playerControl->_healthUpPrice, "Upgrade Health");
}

void MenuManager::UpgradeWeaponTecnique() {
  if (_playerControl)
    BuyUpgrade(Config::PP_CharacterWeaponTecniqueUpgradeCount, _playerControl->_weaponTecUpPrice,
               "Upgrade WeaponTechnique");
}

void MenuManager::UpgradePunchPower() {
  if (_playerControl)
    BuyUpgrade(Config::PP_CharacterPunchPowerUpgradeCount, _playerControl->_punchUpgradePrice, "Upgrade PunchPower");
}

void MenuManager::UpgradeKickPower() {
  if (_playerControl)
    BuyUpgrade(Config::PP_CharacterKickPowerUpgradeCount, _playerControl->_kickUpgradePrice, "Upgrade KickPower");
}

// Needs a current fighter, which BuyUpgrade has checked. SetValues comes after the save and before
// FillUpgradeUI, which reads the stats and prices from the fighter's fields.
void MenuManager::UpgradePlayer(const std::string& key, int value, int price) {
  SetOrangeCount(-price);
  DataFunctions::SaveData(key, value);
  _playerControl->SetValues();
  FillUpgradeUI();
  CheckUpgradeCounts();
}

// The argument is a change to the balance, not a new total: purchases pass the price negated. The
// balance is saved and its text redrawn in the same step, so the two stay in line.
void MenuManager::SetOrangeCount(int count) {
  _orangeCount = DataFunctions::AddToCount(_orangeCount, count);
  DataFunctions::SaveData(Config::PP_Orange_Count, _orangeCount);
  UpdateOrangeCountText();
  PlaySound("ButtonStart");
}

void MenuManager::PriceChecker() {
  if (!_playerControl) return;
  // The kick upgrade is left out of the advertised total.
  const PlayerControl& pc = *_playerControl;
  totalPrice = pc._healthUpPrice + pc._weaponTecUpPrice + pc._punchUpgradePrice;
  if (totalupgardePrice) totalupgardePrice->text = "Upgrade " + std::to_string(totalPrice);
}

// A balance equal to the price is enough: 100 oranges buy something that costs 100.
bool MenuManager::NotEnoughOranges(int price) const { return _orangeCount < price; }

void MenuManager::UnlockCharacter() {
  if (!_playerControl || NotEnoughOranges(_playerControl->_price)) return;
  SetOrangeCount(-_playerControl->_price);
  // Stores the purchase under the fighter's own key, "CH12" for id 12, unlike the advert unlock,
  // which stores nothing.
  DataFunctions::SaveData(DataFunctions::CharacterKey(_playerControl->_id), 1);
  Show(_unlockBtn, false);
  // In duel mode the fighter goes to a duel, so the duel button takes the place of the play and
  // free-weapon buttons.
  if (isPVP) {
    Show(_playBtn, false);
    Show(freegunButton, false);
    Show(pvpButton, true);
  } else {
    Show(_playBtn, true);
    Show(freegunButton, true);
    Show(upgradeButton, true);
  }
  ActiveDeactiveUpgradeButtons(true);
  // The fighter on show is marked as well, since the saved key alone does not change this
  // instance.
  _playerControl->_unlocked = true;
  Analytics("CharacterUpgarde" + std::to_string(_characterInd));
}

}  // namespace game
