#include "meta/SelfInfo.h"

#include "meta/DataFunctions.h"
#include "meta/DuelName.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace game {

using platform::PlayerPrefs;

namespace {
void Show(platform::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void SelfInfo::DescribeFields(platform::Fields<SelfInfo>& f) {
  f.Field("index", &SelfInfo::index)
      .Field("userMenuImage", &SelfInfo::userMenuImage)
      .Field("userName", &SelfInfo::userName)
      .Field("pvpImges", &SelfInfo::pvpImges)
      .Field("resultText", &SelfInfo::resultText)
      .Field("inputField", &SelfInfo::inputField)
      .Field("nameForPVPUser", &SelfInfo::nameForPVPUser)
      .Field("submitButton", &SelfInfo::submitButton)
      .Field("imageFolder", &SelfInfo::imageFolder)
      .Field("infutFolder", &SelfInfo::infutFolder)
      .Field("textWell", &SelfInfo::textWell)
      .Field("popup", &SelfInfo::popup)
      .Message("FirstButton", &SelfInfo::FirstButton)
      .Message("SecondButton", &SelfInfo::SecondButton)
      .Message("ThirdButton", &SelfInfo::ThirdButton)
      .Message("FourthButton", &SelfInfo::FourthButton)
      .Message("FifthButton", &SelfInfo::FifthButton)
      .Message("SixthButton", &SelfInfo::SixthButton)
      .Message("SeventhButton", &SelfInfo::SeventhButton)
      .Message("EighthButton", &SelfInfo::EighthButton)
      .Message("NinthButton", &SelfInfo::NinthButton)
      .Message("ValidateInput", &SelfInfo::ValidateInput)
      .Message("SubmitButton", &SelfInfo::SubmitButton)
      .Message("OpenPopup", &SelfInfo::OpenPopup);
}

void SelfInfo::Awake() {
  // Read at creation, not at the first frame: the menu may hide this panel before its first
  // frame, and the fighters copy the profile from it all the same.
  LoadProfile();
  if (!inputField) return;
  // A typed letter and the end of an edit both validate, so that leaving the field empty
  // still offers the submit button.
  inputField->onValueChanged.push_back([this](const std::string&) { ValidateInput(); });
  inputField->onEndEdit.push_back([this](const std::string&) { ValidateInput(); });
}

void SelfInfo::Start() {
  LoadProfile();
  Show(infutFolder, false);
  Show(textWell, false);
}

void SelfInfo::LoadProfile() {
  index = DataFunctions::SafeAvatarIndex(PlayerPrefs::GetInt(kIndexKey, index));
  // A hand-edited file is held to the same rule as a typed name.
  nameForPVPUser = DuelName::Clean(PlayerPrefs::GetString(kNameKey, nameForPVPUser));
}

void SelfInfo::Update() {
  if (userMenuImage && index >= 0 && static_cast<size_t>(index) < pvpImges.size()) {
    userMenuImage->sprite = pvpImges[static_cast<size_t>(index)];
  }
  if (userName) userName->text = nameForPVPUser;
}

void SelfInfo::PickAvatar(int k) {
  index = k;
  platform::Log::Info(std::to_string(k));
  PlayerPrefs::SetInt(kIndexKey, k);
  PlayerPrefs::Save();
  Show(imageFolder, false);
  Show(infutFolder, true);
  Show(textWell, true);
}

void SelfInfo::ValidateInput() {
  nameForPVPUser = DuelName::Clean(inputField ? inputField->text : std::string());
  // The field shows what will be kept.
  if (inputField && inputField->text != nameForPVPUser) inputField->SetTextWithoutNotify(nameForPVPUser);
  if (resultText) {
    resultText->text = kValidText;
    resultText->color = platform::Color{0.0f, 1.0f, 0.0f, 1.0f};
  }
  Show(submitButton, true);
  isReady = true;
}

void SelfInfo::SubmitButton() {
  if (!isReady) return;
  PlayerPrefs::SetString(kNameKey, nameForPVPUser);
  PlayerPrefs::Save();
  Show(infutFolder, false);
  Show(popup, false);
  Show(imageFolder, true);
  Show(textWell, false);
}

void SelfInfo::OpenPopup() {
  Show(popup, true);
  Show(imageFolder, true);
  Show(infutFolder, false);
  Show(textWell, false);
}

}  // namespace game
