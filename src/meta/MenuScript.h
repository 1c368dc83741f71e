#pragma once
// The main menu's switch between its career and duel faces: the duel face shows the duel
// profile and its start button, the career face the fighter's details with the fight and
// price buttons.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

class MenuScript : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<MenuScript>& f);

  platform::GameObject* menuPanel = nullptr;
  platform::GameObject* freeCharPanel = nullptr;
  platform::GameObject* userInfo = nullptr;
  platform::GameObject* pvpButton = nullptr;
  platform::GameObject* characterInfo = nullptr;
  platform::GameObject* fightButton = nullptr;
  platform::GameObject* priceButton = nullptr;

  void Start() override;
  void PVPActivator();
  void CareerButton();
};

}  // namespace game
