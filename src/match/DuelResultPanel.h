#pragma once
// What the duel's win and lose panels share: when first shown they show the rival the duel
// controller drew, by its flag, icon and name.
#include "platform/core/Behaviour.h"

#include <vector>

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class PVPOnline;

class DuelResultPanel : public platform::Behaviour {
 public:
  PVPOnline* pvpOnline = nullptr;
  std::vector<platform::GameObject*> randomIcon;  // ten each, in the controller's order
  std::vector<platform::GameObject*> randomFlag;
  platform::Text* nameTxt = nullptr;

  void Start() override;
};

}  // namespace game
