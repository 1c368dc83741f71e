#pragma once
// What the parts below the match (music, enemies, the player, the tutorial) may ask of the
// match they play in, without its header: one small interface the match manager implements.

#include <string>

namespace game {

class MatchInfo {
 public:
  virtual ~MatchInfo() = default;

  // The level being played, from 1; the duel and the tutorial have their own numbers.
  virtual int CurrentLevel() const = 0;
  // The player is powered up (its own music plays meanwhile).
  virtual bool PlayerPoweredUp() const = 0;
  // The match's power-up bar holds no charge, so a power-up started now could not drain
  // and end; false where there is no bar.
  virtual bool PowerUpBarEmpty() const = 0;
  // The HUD's player card shows the duel profile (name and avatar sprite) instead of the
  // fighter's own; nothing where there is no HUD.
  virtual void ShowDuelProfile(const std::string& name, const std::string& avatar) {}
};

}  // namespace game
