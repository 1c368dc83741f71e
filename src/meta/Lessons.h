#pragma once
// What the parts below the tutorial (the enemies) may ask of the onboarding lessons without
// their header: one small interface the lessons implement.

namespace game {

class Lessons {
 public:
  virtual ~Lessons() = default;

  // The lessons are being taught in this level.
  virtual bool LessonsRunning() const = 0;
};

}  // namespace game
