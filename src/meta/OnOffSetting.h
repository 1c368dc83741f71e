#pragma once
// A settings button that switches one saved 0/1 setting and shows its state as one of two
// pictures (entry 0 off, entry 1 on) on the button's picture: a designer-set image, or else
// the button's own. The kinds of setting say
// what follows a change (the mixer's volumes, for sound and music).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Image;
}

namespace game {

class OnOffSetting : public platform::Behaviour {
 public:
  platform::Image* _image = nullptr;       // the button's picture, taken at creation
  std::vector<platform::Sprite> _sprites;  // designer-set: off, on
  int _ind = 0;                            // 0 off, 1 on

  void Awake() override;
  // Bound to the button.
  void OnClickEvent();

 protected:
  virtual const std::string& Key() const = 0;
  // After a click has saved the new value.
  virtual void Changed() {}

 private:
  void ShowPicture();
};

}  // namespace game
