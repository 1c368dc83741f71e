#pragma once
// Shows the on-screen joystick variant chosen in the settings (saved under Config::PP_DynmJoy).
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace game {

class JoystickSetup : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<JoystickSetup>& f);

  // The variants, indexed by the saved choice (designer-set objects of the same template).
  std::vector<platform::GameObject*> _joysticks;

  void OnEnable() override;
};

}  // namespace game
