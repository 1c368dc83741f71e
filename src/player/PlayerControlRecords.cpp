// The persisted fight statistics and the one-shot request flags.
#include <algorithm>
#include <limits>

#include "meta/DataFunctions.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerControl.h"

namespace game {
namespace {

using platform::PlayerPrefs;

// The store keys are named like the fields that mirror them.
struct Statistic {
  const char* key;
  int PlayerControl::*field;
};
constexpr Statistic kStatistics[] = {
    {"totalCareerFights", &PlayerControl::totalCareerFights}, {"numberWinCareer", &PlayerControl::numberWinCareer},
    {"numberLoseCareer", &PlayerControl::numberLoseCareer},   {"totalPVPFights", &PlayerControl::totalPVPFights},
    {"numberWinPVP", &PlayerControl::numberWinPVP},           {"numberLosePVP", &PlayerControl::numberLosePVP},
};

void Count(PlayerControl& pc, const Statistic& s) {
  int& value = pc.*s.field;
  // A hand-edited store may already hold the largest int; counting on must not overflow.
  if (value < std::numeric_limits<int>::max()) ++value;
  PlayerPrefs::SetInt(s.key, value);
  PlayerPrefs::Save();
}

}  // namespace

void PlayerControl::LoadStatistics() {
  // A count below zero only comes from a hand-edited store.
  for (const Statistic& s : kStatistics) this->*s.field = std::max(0, PlayerPrefs::GetInt(s.key, this->*s.field));
}

void PlayerControl::TotalCareerFights() { Count(*this, kStatistics[0]); }
void PlayerControl::NumberCareerWinFights() { Count(*this, kStatistics[1]); }
void PlayerControl::NumberCareerLoseFights() { Count(*this, kStatistics[2]); }
void PlayerControl::TotalPVPFights() { Count(*this, kStatistics[3]); }
void PlayerControl::NumberPVPWinFights() { Count(*this, kStatistics[4]); }
void PlayerControl::NumberPVPLoseFights() { Count(*this, kStatistics[5]); }

void PlayerControl::CharacterChoice() { characterChoice = DataFunctions::RaiseRequest("CharacterChoice"); }
void PlayerControl::OnlinePVPChoice() { onlinePVPChoice = DataFunctions::RaiseRequest("onlinePVPChoice"); }

void PlayerControl::GiveWeaponReward() {
  weaponReward = DataFunctions::RaiseRequest("weaponReward");
  platform::Log::Info("player weapon");
}

}  // namespace game
