#pragma once
// The onboarding lessons as the parts below them (the enemies) find them in a scene, without
// their header: the enemies of the onboarding level stand still wherever the lessons are.

namespace game {

class Lessons {
 public:
  virtual ~Lessons() = default;
};

}  // namespace game
