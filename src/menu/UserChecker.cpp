/*
 * Sends a player without a saved marker from the menu to the onboarding level. Awake reads the
 * marker, Start switches the object off if the key exists, and otherwise Update saves it and loads
 * the level.
 */
#include "menu/UserChecker.h"
#include "platform/assets/Fields.h"

#include "menu/MenuManager.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using platform::PlayerPrefs;

void UserChecker::DescribeFields(platform::Fields<UserChecker>& f) {
  f.Field("isFirstUser", &UserChecker::isFirstUser);
}

void UserChecker::Awake() {
  menuManager = platform::Objects::FindObjectOfType<MenuManager>();
  firstUserCheck = PlayerPrefs::GetString(kMarker, firstUserCheck);
}

void UserChecker::Start() {
  if (!PlayerPrefs::HasKey(kMarker)) return;
  isFirstUser = false;
  gameObject()->SetActive(false);
}

void UserChecker::Update() {
  if (!isFirstUser) return;
  firstUserCheck = kMarker;
  // The marker is flushed before the scene loads, so a crash during onboarding still leaves the
  // player marked as returning.
  PlayerPrefs::SetString(kMarker, kMarker);
  PlayerPrefs::Save();
  GlobalVariables::_level = DataFunctions::OnboardingLevel;
  platform::Engine::Current().scenes().LoadScene(MenuManager::kLevelScene);
  platform::Log::Info(kMarker);
}

}  // namespace game
