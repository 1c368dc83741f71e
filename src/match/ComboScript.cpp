/*
 * Watches the power-up bar and turns a button press into a request on the player. Start finds the
 * partners and wires the button to Combo, Update shows it and drives the camera, and Combo raises
 * the flag that the player acts on later.
 */
#include "match/ComboScript.h"

#include "camera/CamFollow.h"
#include "match/GamePlayManager.h"
#include "match/PowerUpScript.h"
#include "meta/DataFunctions.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/ui/Button.h"
#include "player/PlayerControl.h"

namespace game {

void ComboScript::DescribeFields(platform::Fields<ComboScript>& f) {
  f.Field("comboButton", &ComboScript::comboButton);
}

void ComboScript::Start() {
  gamePlayManager = platform::Objects::FindObjectOfType<GamePlayManager>();
  camFollow = platform::Objects::FindObjectOfType<CamFollow>();
  powerUpScript = platform::Objects::FindObjectOfType<PowerUpScript>();
  if (!comboButton) return;
  comboButton->SetActive(false);
  if (auto* b = comboButton->GetComponent<platform::Button>()) b->AddListener([this] { Combo(); });
}

void ComboScript::Update() {
  if (!powerUpScript || !gamePlayManager) return;
  const bool onboarding = gamePlayManager->_currentLevel == DataFunctions::OnboardingLevel;
  // Exact equality works because the bar is clamped to 1 as it fills.
  if (powerUpScript->_powerUpBarFill == 1.0f && !onboarding) {
    if (comboButton && !comboButton->activeSelf()) comboButton->SetActive(true);
    if (camFollow) camFollow->CloserEffect();
  }
  const PlayerControl* player = gamePlayManager->_playerControl;
  // The request keeps the camera closing in for as long as the flag stays set, on the onboarding
  // level too.
  if (player && player->_powerUpCharacter && camFollow) camFollow->CloserEffect();
}

void ComboScript::Combo() {
  if (gamePlayManager && gamePlayManager->_playerControl) gamePlayManager->_playerControl->_powerUpCharacter = true;
  if (comboButton) comboButton->SetActive(false);
}

}  // namespace game
