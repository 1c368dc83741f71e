#pragma once
// What the parts below the match (music, enemies, the player, the tutorial) may ask of the
// match they play in, without its header: one small interface the match manager implements.

namespace game {

class MatchInfo {
 public:
  virtual ~MatchInfo() = default;

  // The level being played, from 1; the duel and the tutorial have their own numbers.
  virtual int CurrentLevel() const = 0;
};

}  // namespace game
