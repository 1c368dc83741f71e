#pragma once
// The typed front of the preferences store for progress values, plus the rules that build the
// composite keys and read them safely. Static only; never instantiated.
//
// Writes are not flushed here: they reach the disk at the next flush of the store (a direct
// PlayerPrefs::Save by some flow, or the engine's clean exit).
#include <string>

namespace game {

class DataFunctions {
 public:
  DataFunctions() = delete;

  static constexpr int DifficultyCount = 4;  // entries of Config's difficulty tables
  static constexpr int AvatarCount = 9;      // duel-profile avatars, stored under "index"
  static constexpr int OnboardingLevel = 25;
  static constexpr int DuelLevel = 26;

  // ---- the store's typed operations ----
  static void SaveData(const std::string& Key, int Value);
  static void SaveData(const std::string& Key, float Value);
  // A double literal would silently pick neither overload cleanly; say 1.0f or 1.
  static void SaveData(const std::string& Key, double Value) = delete;
  static int GetIntData(const std::string& Key);      // 0 when absent
  static float GetFloatData(const std::string& Key);  // 0.0 when absent
  static bool HasData(const std::string& Key);
  static void DeleteAll();
  // A stored count plus a change, held within the range of int: a balance or a counter read
  // from a long-kept (or hand-edited) store may already sit at the top, and going on from
  // there must neither wrap to a negative balance nor be undefined.
  static int AddToCount(int count, int change);

  // ---- safe indices ----
  // A stored "DIFF" or "index" only leaves its range through a hand-edited file or a newer
  // build with more entries. Both are clamped rather than reset: a value past the top most
  // likely means "the hardest" or "the last one", and clamping never indexes past a table.
  // Nothing is written back; the stored value stays as it was.
  static int SafeDifficulty(int difficulty);  // into 0..3
  static int SafeAvatarIndex(int index);      // into 0..8
  static int Difficulty();                    // the stored "DIFF", made safe
  // "So", "Mu" and "Dj" are only ever written as 0 or 1, and the game multiplies volumes by
  // the first two and picks a joystick variant by the third: anything else reads as the
  // nearer of 0 and 1.
  static int ToggleSetting(const std::string& key);
  // Purchases stop at Config::MaximumUpgradeCount, but duel rewards raise counts with no
  // cap; a hundred is more than anyone wins. Below 0 reads as 0, so no stat ever drops
  // under its base.
  static constexpr int MostUpgradesCounted = 100;
  static int UpgradeCount(int id, const std::string& suffix);  // into 0..MostUpgradesCounted

  // ---- composite keys ----
  // "CityLVL" + the difficulty's suffix: "CityLVL", "CityLVLn", "CityLVLh", "CityLVLi".
  static std::string LevelKey(int difficulty);
  // "CH" + id: whether the fighter was bought.
  static std::string CharacterKey(int id);
  // id + suffix, e.g. UpgradeKey(12, Config::PP_CharacterHealthUpgradeCount) == "12.ChHUC".
  static std::string UpgradeKey(int id, const std::string& suffix);
  static std::string HealthUpgradeKey(int id);
  static std::string WeaponTecniqueUpgradeKey(int id);
  static std::string PunchPowerUpgradeKey(int id);
  static std::string KickPowerUpgradeKey(int id);

  // ---- level progress ----
  // The stored value is the highest unlocked level of a difficulty (0 on a fresh install).
  // After winning `level` it becomes the larger of itself and level + 1.
  static int ProgressAfterWin(int stored, int level);
  // What the menu offers as the last selectable level: 0 (or less) reads as 1, and values past
  // the last career level read as Config::CityTotalLevel.
  static int LastSelectableLevel(int stored);
  // Stores ProgressAfterWin for the difficulty. The duel level and the tutorial's level unlock
  // nothing: the tutorial's number stands after the last career level, and winning it would
  // offer the whole career.
  static void RecordLevelWon(int difficulty, int level);
  // LastSelectableLevel of what the difficulty has stored.
  static int LastSelectableLevelFor(int difficulty);

  // ---- request flags ("CharacterChoice", "onlinePVPChoice", "weaponReward") ----
  // One-shot requests from one scene to the next, kept in the store so they survive the scene
  // switch (and a crash). The sender stores the key's own name under the key and flushes; it
  // keeps the returned string in its field.
  static std::string RaiseRequest(const std::string& key);
  // The receiver: `field` takes the stored string (or keeps its value when there is none);
  // true when the request was pending, in which case it is removed and the removal flushed so
  // that a crash afterwards cannot serve it twice.
  static bool ServeRequest(const std::string& key, std::string& field);

  // ---- first start ----
  // Each of "So", "Mu", "Ha" that is absent becomes 1, in that order; present values, even 0,
  // are left alone. Not flushed.
  static void ApplyFirstStartDefaults();
};

}  // namespace game
