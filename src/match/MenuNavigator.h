#pragma once
// Keyboard and gamepad control of the in-match panels: while a panel other than the HUD is
// shown, the arrows (or the d-pad) move a selection over its buttons in their order, and
// Enter (or the gamepad's A) presses the selected one through the same path as a finger.
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Button;
}

namespace game {

class GamePlayMenu;

class MenuNavigator : public platform::Behaviour {
 public:
  static constexpr float kSelectedScale = 1.1f;
  static void DescribeFields(platform::Fields<MenuNavigator>& f);

  GamePlayMenu* _menu = nullptr;
  platform::Button* selected = nullptr;

  void Update() override;

 private:
  std::vector<platform::Button*> Choices() const;
  void Select(platform::Button* button);
};

}  // namespace game
