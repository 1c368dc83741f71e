#pragma once
// A tab of a menu: its button shows panel `showIndex` and hides the others.
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {

class UIShowHidePanel : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<UIShowHidePanel>& f);

  platform::Button* b = nullptr;  // its button, taken at the first frame
  std::vector<platform::GameObject*> panels;
  int showIndex = 0;

  void Start() override;
  void Show();
};

}  // namespace game
