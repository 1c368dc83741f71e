// Buying fighters and upgrades with oranges in the main menu, and the stat formula the upgrade
// panel shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MenuWorld.h"
#include "menu/MenuManager.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/UpgradeUI.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"

namespace menutest {
namespace {

using game::Config;
using game::DataFunctions;

// Reads the saved count and not a field of the menu, so a purchase shows here once it has reached
// the store.
int Balance() { return DataFunctions::GetIntData(Config::PP_Orange_Count); }

// The price is read from the fighter at run time, so a case gives its distance from the price
// instead of a balance.
struct BuyCase {
  const char* name;
  int extra;  // oranges beyond the price; negative when short
  bool bought;
};
// A failing case is named, not dumped as bytes.
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class BuyingAFighter : public ::testing::TestWithParam<BuyCase> {};

// The menu is opened twice: first to learn the price and id, then with a balance built from them.
// At a price of 100, OneShort would start with 99 and keep 99, Exact would end at 0 and TenOver at
// 10.
TEST_P(BuyingAFighter, SpendsThePriceOnlyWhenTheBalanceCoversIt) {
  const BuyCase& c = GetParam();
  MenuWorld w;
  w.Open();
  w.Tap("NextCharButton");
  ASSERT_NE(w.Shown(), nullptr);
  const int price = w.Shown()->_price;
  const int id = w.Shown()->_id;
  ASSERT_GT(price, 0);
  // The reload makes new fighters, so price and id were copied out as plain numbers before it. The
  // carousel also starts again, hence the second tap on NextCharButton.
  w.Open([&] { DataFunctions::SaveData(Config::PP_Orange_Count, price + c.extra); });
  w.Tap("NextCharButton");
  w.Tap("UnlockButton");
  // A purchase leaves price + extra - price, which is extra; a refusal leaves the whole balance.
  EXPECT_EQ(Balance(), c.bought ? c.extra : price + c.extra);
  EXPECT_EQ(w.TextOf("MenuCanvas/OrangePanel/OrangeCount"), std::to_string(Balance()));
  EXPECT_EQ(DataFunctions::GetIntData(DataFunctions::CharacterKey(id)), c.bought ? 1 : 0);
  EXPECT_EQ(w.IsShown("MenuCanvas/PlayButton"), c.bought);
  EXPECT_EQ(w.IsShown("MenuCanvas/UnlockButton"), !c.bought);
  // The purchase holds on the next visit.
  w.Reopen();
  w.Tap("NextCharButton");
  EXPECT_EQ(w.IsShown("MenuCanvas/PlayButton"), c.bought);
}

// The cases sit on both sides of the limit and on it. Exact is the one that fails if the check
// asks for more than the price instead of at least the price.
INSTANTIATE_TEST_SUITE_P(Balance, BuyingAFighter,
                         ::testing::Values(BuyCase{"OneShort", -1, false}, BuyCase{"Exact", 0, true},
                                           BuyCase{"TenOver", 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Of 25 oranges the first step takes 20 and leaves 5, which cannot pay for a second. Stored count,
// balance and live value are checked after both taps, so a refusal that changed just one of them
// would show.
TEST(Upgrades, OneHealthStepCostsItsPriceAndASecondWithTheRestDoesNothing) {
  MenuWorld w;
  w.Open([] { DataFunctions::SaveData(Config::PP_Orange_Count, 25); });
  // The reference holds for the whole test because the menu is not loaded again.
  game::PlayerControl& kenji = *w.Shown();
  ASSERT_EQ(kenji._healthUpPrice, 20);
  const float before = kenji._healthU;
  w.Tap("UpgradeHealthButton");
  EXPECT_EQ(Balance(), 5);
  EXPECT_EQ(DataFunctions::GetIntData(DataFunctions::HealthUpgradeKey(kenji._id)), 1);
  EXPECT_FLOAT_EQ(kenji._healthU, before + 0.5f);
  w.Tap("UpgradeHealthButton");
  EXPECT_EQ(Balance(), 5);
  EXPECT_EQ(DataFunctions::GetIntData(DataFunctions::HealthUpgradeKey(kenji._id)), 1);
  EXPECT_FLOAT_EQ(kenji._healthU, before + 0.5f);
  // Two taps but one event: a refused purchase must not be reported.
  EXPECT_EQ(w.AnalyticsStartingWith("Upgrade Health").size(), 1u);
}

// Four steps are saved beforehand, so a single tap reaches the fifth. The key uses id 0, which
// must be the fighter the menu opens on.
TEST(Upgrades, TheFifthStepHidesItsButtonForGood) {
  MenuWorld w;
  w.Open([] {
    DataFunctions::SaveData(Config::PP_Orange_Count, 1000);
    DataFunctions::SaveData(DataFunctions::KickPowerUpgradeKey(0), 4);
  });
  const std::string button = "MenuCanvas/UpgradePanel/KickRow/UpgradeKickPowerButton";
  // The button has to be visible first, or finding it hidden later would prove nothing about the
  // limit.
  ASSERT_TRUE(w.IsShown(button));
  w.Tap("UpgradeKickPowerButton");
  EXPECT_EQ(DataFunctions::GetIntData(DataFunctions::KickPowerUpgradeKey(0)), 5);
  EXPECT_FALSE(w.IsShown(button));
  // The limit counts per stat: a full kick row leaves the health row open for buying.
  EXPECT_TRUE(w.IsShown("MenuCanvas/UpgradePanel/HealthRow/UpgradeHealthButton"));
  // Shown again after a trip round the carousel, and on the next visit: still hidden.
  for (size_t i = 0; i < w.m()._chs.size(); ++i) w.Tap("NextCharButton");
  // One tap per carousel entry wraps round to the first fighter.
  ASSERT_EQ(w.m()._characterInd, 0);
  EXPECT_FALSE(w.IsShown(button));
  w.Reopen();
  EXPECT_FALSE(w.IsShown(button));
  // One price is gone from the 1000, so neither the trip round nor the reload charged again. The
  // price is read from the newly loaded fighter.
  EXPECT_EQ(Balance(), 1000 - w.Shown()->_kickUpgradePrice);
}

// One row of the upgrade panel: which count raises it, what it shows and its full bar.
struct StatCase {
  const char* name;
  const char* row;
  // Builds the store key of this stat's step count from a fighter's id.
  std::string (*key)(int id);
  // The stat before upgrades, as a pointer to member so that one test body serves all the rows.
  float game::PlayerControl::*base;
  float perStep;
  float shownScale;  // the value is shown times this
  // Measured in the stat's own unit, before shownScale is applied.
  float fullBar;
  int steps;
};
// A failing case is named, not dumped as bytes.
void PrintTo(const StatCase& c, std::ostream* os) { *os << c.name; }

class StatFormula : public ::testing::TestWithParam<StatCase> {};

// Five health steps add 5 * 0.5 = 2.5 to the base. Five weapon steps add 5 * 0.2 = 1.0, which
// raises the text by 10.0 because of its scale of 10, while the bar still divides the unscaled
// value.
TEST_P(StatFormula, ShowsTheUpgradedValueAndFillsTowardsTheFullBar) {
  const StatCase& c = GetParam();
  MenuWorld w;
  w.Open([&] { DataFunctions::SaveData(c.key(0), c.steps); });
  const game::PlayerControl& kenji = *w.Shown();
  // Worked out from the base field and not from the fighter's raised one, such as _healthU, so a
  // wrong formula cannot agree with itself.
  const float value = kenji.*c.base + c.perStep * static_cast<float>(c.steps);
  const std::string row = std::string("MenuCanvas/UpgradePanel/") + c.row;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.1f", static_cast<double>(value * c.shownScale));
  EXPECT_EQ(w.TextOf(row + "/Value"), shown);
  EXPECT_FLOAT_EQ(w.Find(row + "/BarBack/Bar")->GetComponent<platform::Image>()->fillAmount, value / c.fullBar);
  // The button's name differs from row to row, so it is taken from the row's own component. At the
  // maximum count the button must be gone.
  EXPECT_EQ(w.IsShown(row + "/" + w.Find(row)->GetComponent<game::UpgradeUI>()->Btn->name),
            c.steps < Config::MaximumUpgradeCount);
}

using P = game::PlayerControl;
// Every stat is tried with no steps, where the base stands alone, and with five, where the
// button's limit also comes into play.
INSTANTIATE_TEST_SUITE_P(
    Steps, StatFormula,
    ::testing::Values(StatCase{"HealthNone", "HealthRow", &DataFunctions::HealthUpgradeKey, &P::_health, 0.5f, 1.0f,
                               Config::MaximumPlayerHealth, 0},
                      StatCase{"HealthFive", "HealthRow", &DataFunctions::HealthUpgradeKey, &P::_health, 0.5f, 1.0f,
                               Config::MaximumPlayerHealth, 5},
                      StatCase{"WeaponNone", "WeaponRow", &DataFunctions::WeaponTecniqueUpgradeKey, &P::_weaponTecnique,
                               0.2f, 10.0f, Config::MaximumPlayerWeaponTecnique, 0},
                      StatCase{"WeaponFive", "WeaponRow", &DataFunctions::WeaponTecniqueUpgradeKey, &P::_weaponTecnique,
                               0.2f, 10.0f, Config::MaximumPlayerWeaponTecnique, 5},
                      StatCase{"PunchNone", "PunchRow", &DataFunctions::PunchPowerUpgradeKey, &P::_punchPower, 0.2f,
                               1.0f, Config::MaximumPlayerPunchPower, 0},
                      StatCase{"PunchFive", "PunchRow", &DataFunctions::PunchPowerUpgradeKey, &P::_punchPower, 0.2f,
                               1.0f, Config::MaximumPlayerPunchPower, 5},
                      StatCase{"KickNone", "KickRow", &DataFunctions::KickPowerUpgradeKey, &P::_kickPower, 0.2f, 1.0f,
                               Config::MaximumPlayerKickPower, 0},
                      StatCase{"KickFive", "KickRow", &DataFunctions::KickPowerUpgradeKey, &P::_kickPower, 0.2f, 1.0f,
                               Config::MaximumPlayerKickPower, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradePanel, NamesTheFighterItsCombosAndTheAdvertisedTotal) {
  MenuWorld w;
  w.Open();
  const game::PlayerControl& kenji = *w.Shown();
  EXPECT_EQ(w.TextOf("MenuCanvas/CharacterInfo/CharPanel/PlayerName"), kenji._name);
  EXPECT_EQ(w.TextOf("MenuCanvas/CharacterInfo/CharPanel/ComboCount"), "5 Combos");
  // The label adds the health, weapon and punch prices; the kick price is not part of this sum.
  const int total = kenji._healthUpPrice + kenji._weaponTecUpPrice + kenji._punchUpgradePrice;
  EXPECT_EQ(w.TextOf("MenuCanvas/UpgradeButton/UpgradeTotal"), "Upgrade " + std::to_string(total));
  EXPECT_EQ(w.TextOf("MenuCanvas/UpgradePanel/HealthRow/UpgradeHealthButton/Price"),
            std::to_string(kenji._healthUpPrice));
}

}  // namespace
}  // namespace menutest
