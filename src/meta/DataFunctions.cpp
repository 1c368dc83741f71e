/*
 * Wraps the preferences store in typed reads and writes, and holds the rules for what is kept
 * there. Composite keys are built in one place, so readers and writers agree on them. Stored
 * numbers used as indices, switches or upgrade counts are clamped on reading, and the store keeps
 * its raw value. Plain saves are not flushed, whereas raising or serving a request is.
 */
#include "meta/DataFunctions.h"

#include <algorithm>
#include <limits>

#include "meta/Config.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using platform::PlayerPrefs;

void DataFunctions::SaveData(const std::string& Key, int Value) { PlayerPrefs::SetInt(Key, Value); }
void DataFunctions::SaveData(const std::string& Key, float Value) { PlayerPrefs::SetFloat(Key, Value); }
int DataFunctions::GetIntData(const std::string& Key) { return PlayerPrefs::GetInt(Key, 0); }
float DataFunctions::GetFloatData(const std::string& Key) { return PlayerPrefs::GetFloat(Key, 0.0f); }
bool DataFunctions::HasData(const std::string& Key) { return PlayerPrefs::HasKey(Key); }
void DataFunctions::DeleteAll() { PlayerPrefs::DeleteAll(); }

int DataFunctions::AddToCount(int count, int change) {
  // Added in 64 bits so the sum itself cannot overflow: 2147483647 + 25 is held at 2147483647.
  const long long sum = static_cast<long long>(count) + change;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int DataFunctions::SafeDifficulty(int difficulty) { return std::clamp(difficulty, 0, DifficultyCount - 1); }

int DataFunctions::SafeAvatarIndex(int index) { return std::clamp(index, 0, AvatarCount - 1); }

int DataFunctions::Difficulty() { return SafeDifficulty(GetIntData(Config::PP_Diffuculty)); }

int DataFunctions::ToggleSetting(const std::string& key) { return std::clamp(GetIntData(key), 0, 1); }

int DataFunctions::UpgradeCount(int id, const std::string& suffix) {
  // A stored 250 counts as 100 and a stored -3 as 0.
  return std::clamp(GetIntData(UpgradeKey(id, suffix)), 0, MostUpgradesCounted);
}

std::string DataFunctions::LevelKey(int difficulty) {
  // The difficulty is clamped before it indexes the prefix table, so 9 gives the key of difficulty
  // 3, "CityLVLi".
  return Config::PP_CityLevel_Index + Config::LevelDiffucultyPrefix[SafeDifficulty(difficulty)];
}

std::string DataFunctions::CharacterKey(int id) { return Config::PP_Character + std::to_string(id); }

std::string DataFunctions::UpgradeKey(int id, const std::string& suffix) { return std::to_string(id) + suffix; }

std::string DataFunctions::HealthUpgradeKey(int id) { return UpgradeKey(id, Config::PP_CharacterHealthUpgradeCount); }
std::string DataFunctions::WeaponTecniqueUpgradeKey(int id) {
  return UpgradeKey(id, Config::PP_CharacterWeaponTecniqueUpgradeCount);
}
std::string DataFunctions::PunchPowerUpgradeKey(int id) {
  return UpgradeKey(id, Config::PP_CharacterPunchPowerUpgradeCount);
}
std::string DataFunctions::KickPowerUpgradeKey(int id) {
  return UpgradeKey(id, Config::PP_CharacterKickPowerUpgradeCount);
}

// Replaying an old level never lowers progress: with 7 stored, winning level 3 keeps 7 and winning
// level 7 gives 8.
int DataFunctions::ProgressAfterWin(int stored, int level) { return std::max(stored, level + 1); }

// Winning level 24 stores 25, which is read back here as 24.
int DataFunctions::LastSelectableLevel(int stored) { return std::clamp(stored, 1, Config::CityTotalLevel); }

void DataFunctions::RecordLevelWon(int difficulty, int level) {
  if (level == DuelLevel || level == OnboardingLevel) return;
  const std::string key = LevelKey(difficulty);
  const int stored = GetIntData(key);
  const int next = ProgressAfterWin(stored, level);
  // A win that unlocks nothing new writes nothing.
  if (next != stored) SaveData(key, next);
}

int DataFunctions::LastSelectableLevelFor(int difficulty) {
  return LastSelectableLevel(GetIntData(LevelKey(difficulty)));
}

std::string DataFunctions::RaiseRequest(const std::string& key) {
  PlayerPrefs::SetString(key, key);
  PlayerPrefs::Save();
  return key;
}

bool DataFunctions::ServeRequest(const std::string& key, std::string& field) {
  // Read before the key is deleted, as the text would be gone afterwards. Whether a request is
  // pending depends on the key's presence, not on the text.
  field = PlayerPrefs::GetString(key, field);
  if (!PlayerPrefs::HasKey(key)) return false;
  PlayerPrefs::DeleteKey(key);
  PlayerPrefs::Save();
  return true;
}

void DataFunctions::ApplyFirstStartDefaults() {
  for (const std::string* key : {&Config::PP_Sound, &Config::PP_Music, &Config::PP_Haptic}) {
    // Tests for presence and not for 0, so a sound setting the player has turned off stays off.
    if (!HasData(*key)) SaveData(*key, 1);
  }
}

}  // namespace game
