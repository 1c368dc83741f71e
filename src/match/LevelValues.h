#pragma once
// The values a level scales by its number and the chosen difficulty: the oranges its enemies
// carry, the enemies' stats and the damage of dropped crates. A value V at step n is
// m * V + m * V * k * n in single-precision floats, evaluated in that order, where m is the
// difficulty's factor and k the per-level growth; the results must match to the bit.

namespace game {

struct EnemyStats {
  float health = 0.0f;
  float punchPower = 0.0f;
  float kickPower = 0.0f;
  float weaponTecnique = 0.0f;
};

class LevelValues {
 public:
  // difficulty 0..3 (out-of-range values are clamped), level from 1.
  LevelValues(int difficulty, int level);

  static float Scaled(float multiplier, float value, int step);

  float multiplier() const { return m_; }
  int level() const { return level_; }

  int LevelOrangeCount() const;
  // Regular enemies share one health budget; `regulars` is 0 only on a level of bosses alone,
  // where no regular enemy takes the (then infinite) share.
  EnemyStats Regular(int regulars, bool specialBossScene) const;
  EnemyStats Boss(bool specialBossScene) const;
  float DropCrateDamage() const;

 private:
  float m_;
  int level_;
};

}  // namespace game
