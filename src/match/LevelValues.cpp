/*
 * Derives a level's numbers from base values, using the difficulty factor fixed at construction
 * and a step counted from a reference level. That reference is level 1, except in special boss
 * scenes, where it is 12 for regular health and 4 for the boss.
 */
#include "match/LevelValues.h"

#include "meta/Config.h"
#include "meta/DataFunctions.h"

namespace game {

LevelValues::LevelValues(int difficulty, int level)
    : m_(Config::DiffucultyMultiplayers[static_cast<size_t>(DataFunctions::SafeDifficulty(difficulty))]),
      level_(level) {}

// Step 0 gives the plain multiplied value, and a negative step lowers it.
float LevelValues::Scaled(float multiplier, float value, int step) {
  return multiplier * value + multiplier * value * Config::LevelValuesMultiplyer * static_cast<float>(step);
}

int LevelValues::LevelOrangeCount() const {
  const float base = m_ * Config::LevelOrangeCount;
  const float growth = m_ * Config::LevelOrangeCount * Config::LevelValuesMultiplyer * static_cast<float>(level_ - 1);
  // Each part is truncated before adding, so 10.6 and 5.6 give 15, not 16; summing first would
  // change the count.
  return static_cast<int>(base) + static_cast<int>(growth);
}

EnemyStats LevelValues::Regular(int regulars, bool specialBossScene) const {
  EnemyStats s;
  // Only the ordinary branch is divided: a scaled budget of 200 over 4 regulars gives 50 each,
  // while special scenes give each enemy the full value.
  s.health = specialBossScene ? Scaled(m_, Config::ArcadeLevelFixedEnemyHealth, level_ - 12)
                              : Scaled(m_, Config::EnemyLevelHealth, level_ - 1) / static_cast<float>(regulars);
  s.punchPower = s.kickPower = Scaled(m_, Config::EnemyPower, level_ - 1);
  s.weaponTecnique = Scaled(m_, Config::EnemyWeaponTeqnique, level_ - 1);
  return s;
}

EnemyStats LevelValues::Boss(bool specialBossScene) const {
  EnemyStats s;
  if (specialBossScene) {
    s.health = Scaled(m_, Config::SPBossHealth, level_ - 4);
    s.punchPower = s.kickPower = Scaled(m_, Config::SPBossPower, level_ - 4);
    s.weaponTecnique = Scaled(m_, Config::SPBossWeaponTeqnique, level_ - 4);
  } else {
    s.health = Scaled(m_, Config::BossHealth, level_ - 1);
    s.punchPower = s.kickPower = Scaled(m_, Config::BossPower, level_ - 1);
    s.weaponTecnique = Scaled(m_, Config::BossWeaponTeqnique, level_ - 1);
  }
  return s;
}

float LevelValues::DropCrateDamage() const { return Scaled(m_, Config::DropCrateDamage, level_ - 1); }

}  // namespace game
