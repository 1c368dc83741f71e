#pragma once
// The duel profile panel of the main menu: the player picks one of nine avatars, types the
// name to go by, and submits it. The avatar is stored as soon as it is picked, the name on
// submit. Every frame the panel's card shows the profile as it stands.
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace platform {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace platform

namespace game {

class SelfInfo : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<SelfInfo>& f);
  static constexpr const char* kIndexKey = "index";
  static constexpr const char* kNameKey = "nameForPVPUser";
  static constexpr const char* kValidText = "Valid Input";

  int index = 0;
  platform::Image* userMenuImage = nullptr;
  platform::Text* userName = nullptr;
  std::vector<platform::Sprite> pvpImges;  // nine avatars
  platform::Text* resultText = nullptr;
  platform::InputField* inputField = nullptr;
  std::string nameForPVPUser;  // the designer's default until a name is submitted
  platform::GameObject* submitButton = nullptr;
  platform::GameObject* imageFolder = nullptr;
  platform::GameObject* infutFolder = nullptr;
  platform::GameObject* textWell = nullptr;
  platform::GameObject* popup = nullptr;
  bool isReady = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void FirstButton() { PickAvatar(0); }
  void SecondButton() { PickAvatar(1); }
  void ThirdButton() { PickAvatar(2); }
  void FourthButton() { PickAvatar(3); }
  void FifthButton() { PickAvatar(4); }
  void SixthButton() { PickAvatar(5); }
  void SeventhButton() { PickAvatar(6); }
  void EighthButton() { PickAvatar(7); }
  void NinthButton() { PickAvatar(8); }
  void ValidateInput();
  void SubmitButton();
  // The profile card's button: the editor opens again on the avatars.
  void OpenPopup();

 private:
  void PickAvatar(int k);
  void LoadProfile();
};

}  // namespace game
