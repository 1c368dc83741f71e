#pragma once
// The game's fixed configuration: balancing constants, difficulty tables, name lists, weapon
// resource names, the version label and the names of the saved keys. Set once at start-up and
// never changed; never instantiated.
//
// Everything is defined here, inline: numbers are compile-time constants, and the strings are
// initialised before anything defined after this header's inclusion, so another file's static
// built from a key name never sees an empty string.
#include <array>
#include <string>

namespace game {

enum class Platform { Android = 0 };

class Config {
 public:
  Config() = delete;

  static inline const std::string version = "v 1.4.11";
  static constexpr Platform platform = Platform::Android;

  // ---- saved keys and key parts (see DataFunctions for the composite keys) ----
  static inline const std::string PP_Orange_Count = "OC";
  static constexpr int CityTotalLevel = 24;  // career levels 1..24
  // Declared, never read or written.
  static inline const std::string PP_CityLevel_Opened = "CityLVLOpened";
  // Prefix of the level-progress keys; the difficulty's LevelDiffucultyPrefix follows it.
  static inline const std::string PP_CityLevel_Index = "CityLVL";
  static inline const std::string PP_SelectedCharacter_ID = "SelectedCHid";
  // Prefix of the fighter-ownership keys; the fighter's id follows it.
  static inline const std::string PP_Character = "CH";
  // Suffixes that follow a fighter's id. Only the "...UpgradeCount" ones are ever used.
  static inline const std::string PP_CharacterHealth = ".ChH";
  static inline const std::string PP_CharacterHealthUpgradeCount = ".ChHUC";
  static inline const std::string PP_CharacterPunchPower = ".ChPP.";
  static inline const std::string PP_CharacterPunchPowerUpgradeCount = ".ChPPUC";
  static inline const std::string PP_CharacterKickPower = ".ChKP.";
  static inline const std::string PP_CharacterKickPowerUpgradeCount = ".ChKPUC";
  static inline const std::string PP_CharacterWeaponTecnique = ".ChWT";
  static inline const std::string PP_CharacterWeaponTecniqueUpgradeCount = ".ChWTUC";
  static inline const std::string PP_Music = "Mu";
  static inline const std::string PP_Sound = "So";
  static inline const std::string PP_DynmJoy = "Dj";
  // Written at first start; nothing reads it.
  static inline const std::string PP_Haptic = "Ha";
  static inline const std::string PP_Diffuculty = "DIFF";
  // When the on-screen fight controls show: 0 automatically (on a touch screen, or once the
  // player touches it), 1 always, 2 never.
  static inline const std::string PP_TouchControls = "TC";

  // ---- difficulty tables, by difficulty 0..3; index them through DataFunctions::SafeDifficulty
  static inline const std::array<std::string, 4> Diffuculties = {"Easy", "Normal", "Hard", "Insane"};
  static inline const std::array<std::string, 4> LevelDiffucultyPrefix = {"", "n", "h", "i"};
  static constexpr std::array<float, 4> DiffucultyMultiplayers = {1.0f, 1.5f, 2.0f, 3.0f};

  // ---- balancing ----
  static constexpr float EnemyPower = 2.0f;
  static constexpr float EnemyWeaponTeqnique = 0.25f;
  static constexpr float EnemyLevelHealth = 90.0f;
  static constexpr float BossPower = 3.0f;
  static constexpr float BossWeaponTeqnique = 0.5f;
  static constexpr float BossHealth = 25.0f;
  static constexpr float SPBossPower = 6.0f;
  static constexpr float SPBossWeaponTeqnique = 1.0f;
  static constexpr float SPBossHealth = 70.0f;
  static constexpr float ArcadeLevelFixedEnemyHealth = 2.0f;
  static constexpr float DropCrateDamage = 0.5f;
  static constexpr float LevelValuesMultiplyer = 0.05f;
  static constexpr float LevelOrangeCount = 20.0f;
  static constexpr int MaximumSpawnOrangeCount = 5;
  static constexpr int MaximumUpgradeCount = 5;
  static constexpr float MaximumPlayerHealth = 72.5f;
  static constexpr float MaximumPlayerWeaponTecnique = 5.0f;
  static constexpr float MaximumPlayerPunchPower = 24.0f;
  static constexpr float MaximumPlayerKickPower = 24.0f;
  static constexpr float FORCE_MULTIPLYER = 13000.0f;

  // ---- names ----
  static inline const std::array<std::string, 13> MaleNames = {"Anthony", "Brian",  "Chris", "Daniel", "David",
                                                               "George",  "James",  "Jeff",  "John",   "Mark",
                                                               "Robert",  "Steven", "Thomas"};
  static inline const std::array<std::string, 13> FemaleNames = {"Ashley",  "Britany",  "Christian", "Daniela", "Angel",
                                                                 "Giselle", "Jennifer", "Sarah",     "Sandra",  "Mery",
                                                                 "Rose",    "Summer",   "Tiffany"};
  // Resource name of each weapon type, loaded as "items/" + name. Entry 0 stands for no
  // weapon; every name starts with its own index.
  static inline const std::array<std::string, 8> WeaponNames = {"0",       "1BaseBallBat", "2Wrench", "3Crowbar",
                                                                "4Hammer", "5Mallet",      "6Knife",  "7Gun"};
};

}  // namespace game
