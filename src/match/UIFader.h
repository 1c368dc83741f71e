#pragma once
// The full-screen fade between scenes: fading in uncovers the screen and switches the fader
// off at the end; fading out covers it and leaves it covered.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace platform {
class Image;
}

namespace game {

class UIFader : public platform::Behaviour {
 public:
  enum class FADE { FadeIn = 0, FadeOut = 1 };
  static void DescribeFields(platform::Fields<UIFader>& f);

  platform::Image* img = nullptr;

  void Fade(FADE fadeDir, float fadeDuration, float StartDelay);

 private:
  platform::Routine FadeRoutine(FADE fadeDir, float fadeDuration, float startDelay);
};

}  // namespace game
