#pragma once
// The first-start check of the main menu: a player who has never played goes straight to the
// onboarding level on the menu's first frame and is marked as returning, so every later
// visit stays in the menu.
#include <string>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace game {

class MenuManager;

class UserChecker : public platform::Behaviour {
 public:
  // The marker's key, and its value.
  static constexpr const char* kMarker = "user_num_one";
  static void DescribeFields(platform::Fields<UserChecker>& f);

  bool isFirstUser = true;
  std::string firstUserCheck;
  MenuManager* menuManager = nullptr;  // found at creation

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
