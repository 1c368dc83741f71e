#pragma once
// The widgets of one upgrade kind on the menu's upgrade panel: the upgraded value, the price
// of one step, the bar that fills towards the full-bar value and the buy button.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game {

class UpgradeUI : public platform::Component {
 public:
  static void DescribeFields(platform::Fields<UpgradeUI>& f);

  platform::Text* Value = nullptr;
  platform::Text* Price = nullptr;
  platform::Image* Bar = nullptr;
  platform::GameObject* Btn = nullptr;
};

}  // namespace game
