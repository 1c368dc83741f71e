#pragma once
// The full-screen fade between scenes: a fade-in uncovers the screen and switches the fader
// off, a fade-out covers it and stays.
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

  platform::Image* img = nullptr;  // the full-screen image; without it a fade does nothing

  // The image keeps its previous state during `startDelay` (game seconds).
  void Fade(FADE fadeDir, float fadeDuration, float startDelay);

 private:
  platform::Routine FadeRoutine(FADE fadeDir, float fadeDuration, float startDelay);
};

}  // namespace game
