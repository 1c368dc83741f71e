// The rewarded adverts of the main menu and the free-character offer. In a window the house
// advert's card stays up until closed, so "after the advert closes" can be told from "asked".
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "MenuWorld.h"
#include "menu/MenuManager.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "player/PlayerControl.h"
#include "services/AdsManager.h"

namespace menutest {
namespace {

using game::Config;
using game::DataFunctions;
using platform::PlayerPrefs;

struct RewardCase {
  const char* name;
  const char* button;
  std::function<void(MenuWorld&)> arrange;
  std::function<bool(MenuWorld&)> granted;
};
// A failing case is named, not dumped as bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardedAdverts : public ::testing::TestWithParam<RewardCase> {
 protected:
  MenuWorld w{true};
};

TEST_P(RewardedAdverts, AreGrantedOnceAndOnlyAfterTheAdvertCloses) {
  const RewardCase& c = GetParam();
  w.Open([] { DataFunctions::SaveData(Config::PP_Orange_Count, 40); });
  w.world.Seconds(1.0f);  // the adverts load
  if (c.arrange) c.arrange(w);
  w.Tap(c.button);
  w.world.Seconds(1.0f);
  EXPECT_FALSE(c.granted(w)) << "granted while the advert is up";
  ASSERT_TRUE(w.CloseAdvert());
  w.world.Frames(3);
  EXPECT_TRUE(c.granted(w));
  EXPECT_FALSE(game::AdsManager::instance->rewardIsOver) << "the grant takes the closed advert";
}

bool OrangesGranted(MenuWorld& w) {
  return DataFunctions::GetIntData(Config::PP_Orange_Count) == 140 && w.m()._orangeCount == 140;
}

void MakeMiaAdPriced(MenuWorld& w) {
  w.Tap("NextCharButton");
  w.Shown()->_isPriceAd = true;
  w.world.Frames(2);
  ASSERT_TRUE(w.IsShown("MenuCanvas/WatchAdButton"));
  ASSERT_FALSE(w.IsShown("MenuCanvas/PlayButton"));
  ASSERT_FALSE(w.IsShown("MenuCanvas/UnlockButton"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RewardedAdverts,
                         ::testing::Values(RewardCase{"Oranges", "OrangeRewardButton", nullptr, OrangesGranted},
                                           RewardCase{"FreeWeapon", "FreeGunButton", nullptr,
                                                      [](MenuWorld& w) {
                                                        return w.InLevel() && PlayerPrefs::HasKey("weaponReward") &&
                                                               game::GlobalVariables::_level == 1 &&
                                                               game::GlobalVariables::_player.path ==
                                                                   "Fighters/Player/Kenji";
                                                      }},
                                           RewardCase{"AdPricedFighter", "WatchAdButton", MakeMiaAdPriced,
                                                      [](MenuWorld& w) {
                                                        return w.Shown()->_unlocked &&
                                                               w.IsShown("MenuCanvas/PlayButton") &&
                                                               !w.IsShown("MenuCanvas/WatchAdButton");
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

class MenuInAWindow : public ::testing::Test {
 protected:
  MenuWorld w{true};
  void Open() {
    w.Open([] { DataFunctions::SaveData(Config::PP_Orange_Count, 40); });
    w.world.Seconds(1.0f);
  }
  void WatchAdvert(const char* button) {
    w.Tap(button);
    ASSERT_TRUE(w.CloseAdvert());
    w.world.Frames(3);
  }
};

TEST_F(MenuInAWindow, TheOrangeRewardPaysOnceAndTurnsItsButtonOff) {
  Open();
  WatchAdvert("OrangeRewardButton");
  EXPECT_EQ(w.m()._orangeCount, 140);
  EXPECT_FALSE(w.m().coinReward->interactable);
  // A later advert closing for another reason pays nothing more.
  game::AdsManager::instance->rewardIsOver = true;
  w.world.Frames(3);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 140);
  w.Reopen();
  EXPECT_TRUE(w.m().coinReward->interactable);
}

TEST_F(MenuInAWindow, AnAdvertUnlockLastsUntilTheMenuIsMadeAgain) {
  Open();
  MakeMiaAdPriced(w);
  WatchAdvert("WatchAdButton");
  ASSERT_TRUE(w.IsShown("MenuCanvas/PlayButton"));
  // Playable while the menu stays: away and back on the carousel.
  w.Tap("PrewCharButton");
  w.Tap("NextCharButton");
  EXPECT_TRUE(w.IsShown("MenuCanvas/PlayButton"));
  const int id = w.Shown()->_id;
  EXPECT_FALSE(DataFunctions::HasData(DataFunctions::CharacterKey(id)));
  w.Reopen();
  w.Tap("NextCharButton");
  EXPECT_FALSE(w.Shown()->_unlocked);
  EXPECT_FALSE(w.IsShown("MenuCanvas/PlayButton"));
  EXPECT_TRUE(w.IsShown("MenuCanvas/UnlockButton"));
}

// A duel is a fight too: a fighter still to be paid for, in oranges or by an advert, gets no
// duel button, and a press of the duel start does nothing for it.
TEST_F(MenuInAWindow, InDuelModeOnlyAPlayableFighterGetsTheDuelButton) {
  Open();
  w.Tap("DuelModeButton");
  MakeMiaAdPriced(w);
  EXPECT_FALSE(w.IsShown("MenuCanvas/PVPButton"));
  WatchAdvert("WatchAdButton");
  EXPECT_TRUE(w.IsShown("MenuCanvas/PVPButton")) << "unlocked by the advert for this visit";
  w.Reopen();
  w.Tap("DuelModeButton");
  w.Tap("NextCharButton");
  ASSERT_TRUE(w.IsShown("MenuCanvas/UnlockButton"));
  EXPECT_FALSE(w.IsShown("MenuCanvas/PVPButton"));
  const int duels = PlayerPrefs::GetInt("totalPVPFights", 0);
  w.m().PVPActivator();
  w.world.Seconds(4.0f);
  EXPECT_FALSE(w.InLevel());
  EXPECT_EQ(PlayerPrefs::GetInt("totalPVPFights", 0), duels);
}

TEST_F(MenuInAWindow, ARewardWaitsWhileNoAdvertHasClosed) {
  Open();
  w.Tap("OrangeRewardButton");
  w.world.Seconds(2.0f);
  EXPECT_TRUE(w.m().coinRewardDone);
  EXPECT_EQ(w.m()._orangeCount, 40);
}

// The free-character offer a level leaves behind: a carousel long enough for its position.
TEST(FreeCharacterOffer, AlwaysShowsPositionFiveInDuelMode) {
  MenuWorld w;
  w.Open(
      [] {
        DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, 1);
        PlayerPrefs::SetString("CharacterChoice", "CharacterChoice");
      },
      true);
  EXPECT_TRUE(w.m().isPVP);
  EXPECT_EQ(w.m()._characterInd, game::MenuManager::kFreeCharacterPosition);
  // Position five is an ad-priced fighter: until the advert has played it offers the advert.
  EXPECT_EQ(w.Shown()->_id, 5);
  EXPECT_TRUE(w.Shown()->_isPriceAd);
  EXPECT_TRUE(w.IsShown("MenuCanvas/FreeCharacterPanel"));
  EXPECT_TRUE(w.IsShown("MenuCanvas/WatchAdButton"));
  EXPECT_FALSE(w.IsShown("MenuCanvas/PVPButton"));
  EXPECT_FALSE(w.IsShown("MenuCanvas/PlayButton"));
  EXPECT_FALSE(w.IsShown("MenuCanvas/ArrowObject"));
  EXPECT_TRUE(w.m().isRewarded);
  EXPECT_EQ(w.TextOf("MenuCanvas/InfoText"), w.m().giftstring);
  EXPECT_FALSE(PlayerPrefs::HasKey("CharacterChoice"));
}

}  // namespace
}  // namespace menutest
